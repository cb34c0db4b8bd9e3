#include "scene/BaseScene.h"

#include <algorithm>

#include "entity/IEntity.h"

void BaseScene::Update(uint32_t deltaTime) {
    for (size_t i = m_entitys.size(); i-- > 0;) {
        if (i >= m_entitys.size()) continue;  // an update removed more than itself
        const auto entity = m_entitys[i];
        entity->Update(deltaTime);
    }
}

void BaseScene::DestroyEntitys() {
    const auto entitys = m_entitys;
    for (const auto& entity : entitys) entity->Destroy();
    m_entitys.clear();
    m_entityMap.clear();
}

void BaseScene::Destroy() {
    DestroyEntitys();
}

std::shared_ptr<IEntity> BaseScene::FindEntity(int64_t uuid) const {
    const auto it = m_entityMap.find(uuid);
    return it == m_entityMap.end() ? nullptr : it->second;
}

void BaseScene::AddEntity(const std::shared_ptr<IEntity>& entity) {
    if (!entity || m_entityMap.count(entity->uuid()) != 0) return;
    m_entityMap.emplace(entity->uuid(), entity);
    m_entitys.push_back(entity);
}

void BaseScene::RemoveEntity(const std::shared_ptr<IEntity>& entity) {
    const auto it = std::find(m_entitys.begin(), m_entitys.end(), entity);
    if (!entity || it == m_entitys.end()) return;
    m_entitys.erase(it);
    m_entityMap.erase(entity->uuid());
}

void BaseScene::RemoveEntityBy(int64_t uuid) {
    if (auto entity = FindEntity(uuid)) RemoveEntity(entity);
}
