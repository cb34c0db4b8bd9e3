/*
 * Sets up a gear's view, its visiting range and whether it can be visited, the last two from its
 * record and row.
 */
#include "scene/Gear.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/GameObjectEx.h"
#include "scene/GearType.h"
#include "scene/GearVO.h"
#include "scene/GearView.h"

void Gear::CreateView() {
    auto shown = std::make_unique<GearView>(id());
    if (engine::GameObject* root = shown->gameObject()) SetLayer(*root, 0, false);
    SetView(std::move(shown));
}

void Gear::Init(std::shared_ptr<IEntityVO> data) {
    Locator::Init(std::move(data));
    if (engine::GameObject* root = view() ? view()->gameObject() : nullptr) SetLayer(*root, 0, true);
    const auto record = std::dynamic_pointer_cast<GearVO>(m_Data);
    // Without a record or row the gear counts as no lock: range 2, interactive. A Door in state 1
    // gets range 1 and is not interactive. A true lock implies a record, so state() below has one
    // to read.
    const bool lock =
        record && record->config() && record->config()->gearType == static_cast<int>(GearType::Door);
    _visitEffectRange = lock ? 1.0f : 2.0f;
    setInteractive(!lock || record->state() == 0);
}

void Gear::UpdateDirection(int direction) {
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root) root->setEulerAngles({0.0f, static_cast<float>(direction), 0.0f});
}
