/*
 * Places an entity's root on the map from its LocatorVO record. Init lets the base take the record
 * first, since the later steps read it from m_Data, then sets position and direction. A record of
 * another kind is logged and gets neither.
 */
#include "entity/Locator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "scene/LocatorVO.h"
#include "scene/SceneUtil.h"

void Locator::Init(std::shared_ptr<IEntityVO> data) {
    Container::Init(std::move(data));
    const auto record = std::dynamic_pointer_cast<LocatorVO>(m_Data);
    if (!record) {
        Debugger::LogErrorFormat("Locator {0}: its record is not placed on the grid", id());
        return;
    }
    const Int2 at = record->position();
    // An offset replaces the placement by volume.
    if (const auto offset = record->offset())
        UpdateSpecificPosition(at.x, at.y, *offset);
    else
        UpdatePosition(at.x, at.y);
    UpdateDirection(record->direction());
}

float Locator::visitEffectRange() const {
    const auto record = std::dynamic_pointer_cast<LocatorVO>(m_Data);
    // A volume of 2 gives 2.0; without a record the range is 1.
    return record ? static_cast<float>(record->volume()) : 1.0f;
}

void Locator::UpdatePosition(int x, int y) {
    const auto record = std::dynamic_pointer_cast<LocatorVO>(m_Data);
    engine::Transform* root = view() ? view()->transform() : nullptr;
    // A missing record counts as volume 1.
    if (root) root->setPosition(SceneUtil::GetPostion({x, y}, record ? record->volume() : 1));
}

void Locator::UpdateSpecificPosition(int x, int y, const proto::Vector2Proto& offset) {
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root) root->setPosition(SceneUtil::GetSpecificPostion({x, y}, offset));
}

void Locator::UpdateDirection(int direction) {
    engine::Transform* root = view() ? view()->transform() : nullptr;
    // Direction counts quarter turns: 1 gives 90 degrees, 3 gives 270.
    if (root) root->setEulerAngles({0.0f, static_cast<float>(direction) * 90.0f, 0.0f});
}
