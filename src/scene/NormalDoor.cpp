/*
 * Swings the hinge, which is the parent object, between the shut pose and a quarter turn from it.
 * RunDoorAnime reads isOpened as the state to reach, so it must be set before the call. Subclasses
 * change the turn's sign or the blocker without touching the animation.
 */
#include "scene/NormalDoor.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/ShortcutExtensions.h"

namespace {
constexpr float kSwingSeconds = 0.3f;
}

engine::Transform* NormalDoor::moved() const {
    return transform().parent();
}

engine::GameObject* NormalDoor::blocker() const {
    const engine::Transform* hinge = transform().parent();
    // Null if either of the two levels above is missing.
    engine::Transform* frame = hinge ? hinge->parent() : nullptr;
    return frame ? &frame->gameObject() : nullptr;
}

void NormalDoor::RunDoorAnime(bool withAnimation) {
    engine::Transform* hinge = moved();
    if (!hinge) return;
    // An earlier swing must stop first, or two would drive one hinge.
    StopMoving();
    if (!isOpened && !withAnimation) {
        hinge->setLocalRotation(closedRotation());
        // No tween runs on this path, so completion is reported directly.
        CloseDoorComplete();
        return;
    }
    // Poses are measured from the shut one, so a door never ends a quarter off where it started.
    const glm::quat end = isOpened ? closedRotation() * glm::angleAxis(glm::radians(OpenTurn(isOpenForward)),
                                                                       glm::vec3(0, 1, 0))
                                   : closedRotation();
    // The tween takes Euler angles in degrees, hence the conversion from the quaternion.
    auto tween =
        engine::ShortcutExtensions::DOLocalRotate(*hinge, glm::degrees(glm::eulerAngles(end)), kSwingSeconds);
    tween->SetEase(isOpened ? engine::Ease::OutBack : engine::Ease::InBack);
    WhenMoved(*tween, isOpened);
}

void NormalDoor::RegisterType() {
    engine::ComponentRegistry::Register(
        "NormalDoor", [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext&) {
            return ReadLayout(owner.AddComponent<NormalDoor>(), props);
        });
}
