/*
 * Supplies the defaults and helpers that actions share: completion goes out through onComplete,
 * and positions are read from view roots.
 */
#include "entity/action/ActionBase.h"

#include "engine/Transform.h"
#include "entity/IActionOwner.h"
#include "entity/IEntity.h"
#include "entity/IEntityView.h"

namespace {
glm::vec3 RootPosition(const IEntityView* shown) {
    const engine::Transform* root = shown ? shown->transform() : nullptr;
    return root ? root->position() : glm::vec3(0.0f);
}
}  // namespace

engine::Routine ActionBase::OnActionStart() {
    // Waits one frame and ends without completing the action; Finish or OnActionComplete must do
    // that.
    co_await engine::NextFrame{};
}

void ActionBase::OnActionComplete(const std::string&) {
    onComplete(this);
}

glm::vec3 ActionBase::OwnerPosition() const {
    return RootPosition(owner ? owner->view() : nullptr);
}

glm::vec3 ActionBase::PositionOf(const IEntity& entity) {
    return RootPosition(entity.view());
}

std::shared_ptr<IEntity> ActionBase::EntityOf(const Args& data) {
    // Empty arguments or a first element of another type give null, so callers need no check of
    // their own before asking.
    return !data.empty() && data[0].Is<std::shared_ptr<IEntity>>() ? data[0].GetObject<IEntity>() : nullptr;
}
