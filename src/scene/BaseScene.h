#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "scene/SceneType.h"
#include "scene/SceneVO.h"

class IEntity;

// A loaded game scene: its entities in one list and one uuid map, and their per-frame update.
class BaseScene {
public:
    virtual ~BaseScene() = default;

    virtual SceneType type() const = 0;
    // Every entity from the end of the list to the start, so an entity may leave during its own update.
    virtual void Update(uint32_t deltaTime);
    virtual void DestroyEntitys();
    virtual void Destroy();

    // Null when no entity has the uuid.
    std::shared_ptr<IEntity> FindEntity(int64_t uuid) const;
    // Nothing for null or a uuid already listed.
    void AddEntity(const std::shared_ptr<IEntity>& entity);
    // Takes a listed entity out of the list and the map without destroying it.
    void RemoveEntity(const std::shared_ptr<IEntity>& entity);
    void RemoveEntityBy(int64_t uuid);

    const std::vector<std::shared_ptr<IEntity>>& entitys() const { return m_entitys; }

    // The scene's content record; null until the scene has one.
    const std::shared_ptr<SceneVO>& data() const { return m_Data; }
    void setData(std::shared_ptr<SceneVO> value) { m_Data = std::move(value); }

private:
    std::shared_ptr<SceneVO> m_Data;
    std::vector<std::shared_ptr<IEntity>> m_entitys;
    std::unordered_map<int64_t, std::shared_ptr<IEntity>> m_entityMap;
};
