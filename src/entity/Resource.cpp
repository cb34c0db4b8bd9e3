#include "entity/Resource.h"

#include "engine/Transform.h"
#include "scene/ResourceVO.h"

void Resource::Init(std::shared_ptr<IEntityVO> data) {
    Locator::Init(std::move(data));
    const auto record = std::dynamic_pointer_cast<ResourceVO>(m_Data);
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root && record && record->proto()) root->setLocalEulerAngles({0.0f, record->proto()->angle(), 0.0f});
    setInteractive(true);
}

float Resource::visitEffectRange() const {
    const auto record = std::dynamic_pointer_cast<ResourceVO>(m_Data);
    if (record && record->config() && record->config()->circle > 0.0f) return record->config()->circle;
    return Locator::visitEffectRange();
}

void Resource::PlayDieAnim() {}
