/*
 * Moves a door leaf sideways between its shut position and one unit beside it, by tween or in one
 * step. Both ways finish through the base's completion methods, which set whether the doorway can
 * be passed.
 */
#include "scene/FortressDoor.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/ShortcutExtensions.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideDistance = 1.0f;
}  // namespace

engine::GameObject* FortressDoor::blocker() const {
    engine::Transform* frame = transform().parent();
    return frame ? &frame->gameObject() : nullptr;
}

void FortressDoor::RunDoorAnime(bool withAnimation) {
    // An earlier move must end first, or two tweens would pull at the same x.
    StopMoving();
    const float shut = closedPosition().x;
    // Measured from the shut pose, so repeated moves don't add up: with shut at 2, the left leaf
    // opens to 1 and the right one to 3.
    const float x = isOpened ? shut + (isLeftDoor ? -kSlideDistance : kSlideDistance) : shut;
    if (!withAnimation) {
        glm::vec3 at = transform().localPosition();
        at.x = x;
        transform().setLocalPosition(at);
        // No tween will call back here, so the completion is called directly.
        if (isOpened)
            OpenDoorComplete();
        else
            CloseDoorComplete();
        return;
    }
    auto tween = engine::ShortcutExtensions::DOLocalMoveX(transform(), x, kSlideSeconds);
    tween->SetEase(engine::Ease::Linear);
    WhenMoved(*tween, isOpened);
}

void FortressDoor::RegisterType() {
    engine::ComponentRegistry::Register(
        "FortressDoor", [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext&) {
            return ReadLayout(owner.AddComponent<FortressDoor>(), props);
        });
}
