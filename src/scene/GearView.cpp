/*
 * Hands the gear's record to the doors in its model. The base Init runs first because instance()
 * is read after it.
 */
#include "scene/GearView.h"

#include "game/IEntityVO.h"
#include "scene/DoorBehavior.h"
#include "scene/GearVO.h"

void GearView::Init(const std::shared_ptr<IEntityVO>& data) {
    EntityView::Init(data);
    const auto gear = std::dynamic_pointer_cast<GearVO>(data);
    engine::GameObject* model = instance();
    if (!gear || !model) return;
    for (DoorBehavior* door : model->GetComponentsInChildren<DoorBehavior>(true)) door->SetGearVO(gear);
}
