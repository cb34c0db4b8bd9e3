#pragma once

#include <cstdint>
#include <memory>

#include "entity/IEntity.h"
#include "game/IEntityVO.h"

// A scene object named by its value object's server uuid. It has no drawn side yet.
class Entity : public IEntity {
public:
    explicit Entity(std::shared_ptr<IEntityVO> data = nullptr) : m_Data(std::move(data)) {}

    // Takes the entity's record.
    virtual void Init(std::shared_ptr<IEntityVO> data) { m_Data = std::move(data); }

    IEntityView* view() const override { return nullptr; }
    int id() const override { return m_Data ? m_Data->id() : 0; }
    int64_t uuid() const override { return m_Data ? m_Data->uuid() : 0; }
    Int2 position() const override { return {}; }
    Int2 volume() const override { return {}; }
    std::shared_ptr<IEntityVO> data() const override { return m_Data; }
    void Update(uint32_t) override {}
    // The subclass's clean-up, then the record is let go.
    void Destroy() override {
        OnDestroy();
        m_Data = nullptr;
    }

protected:
    virtual void OnDestroy() {}

    std::shared_ptr<IEntityVO> m_Data;
};
