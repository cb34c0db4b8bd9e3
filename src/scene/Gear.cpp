#include "scene/Gear.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/GameObjectEx.h"
#include "scene/GearType.h"
#include "scene/GearVO.h"
#include "scene/GearView.h"

namespace {
std::unique_ptr<IEntityView> MakeGearView(int viewId) {
    auto view = std::make_unique<GearView>(viewId);
    if (engine::GameObject* root = view->gameObject()) SetLayer(*root, 0, false);
    return view;
}
}  // namespace

Gear::Gear(std::shared_ptr<IEntityVO> data) : Locator(std::move(data), &MakeGearView) {}

void Gear::Init(std::shared_ptr<IEntityVO> data) {
    Locator::Init(std::move(data));
    if (const auto* gearView = dynamic_cast<const GearView*>(view())) {
        if (engine::GameObject* root = gearView->gameObject()) SetLayer(*root, 0, true);
    }
    const auto record = std::dynamic_pointer_cast<GearVO>(m_Data);
    const bool lock =
        record && record->config() && record->config()->gearType == static_cast<int>(GearType::Door);
    _visitEffectRange = lock ? 1.0f : 2.0f;
    setInteractive(!lock || record->state() == 0);
}

void Gear::UpdateDirection(int direction) {
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root) root->setEulerAngles({0.0f, static_cast<float>(direction), 0.0f});
}
