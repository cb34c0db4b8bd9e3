#pragma once

#include <cstdint>
#include <memory>

#include "entity/EntityView.h"
#include "entity/IEntity.h"
#include "game/IEntityVO.h"

// A scene object named by its value object's server uuid, with the view its kind makes.
class Entity : public IEntity {
public:
    explicit Entity(std::shared_ptr<IEntityVO> data = nullptr) : m_Data(std::move(data)) {}

    // Takes the entity's record and hands it to the view.
    virtual void Init(std::shared_ptr<IEntityVO> data) {
        m_Data = std::move(data);
        if (m_View) m_View->Init(m_Data);
    }

    IEntityView* view() const override { return m_View.get(); }
    int id() const override { return m_Data ? m_Data->id() : 0; }
    int64_t uuid() const override { return m_Data ? m_Data->uuid() : 0; }
    Int2 position() const override { return {}; }
    Int2 volume() const override { return {}; }
    std::shared_ptr<IEntityVO> data() const override { return m_Data; }
    void Update(uint32_t) override {}
    // The subclass's clean-up, then the view and the record go.
    void Destroy() override {
        OnDestroy();
        if (m_View) m_View->Destroy();
        m_View = nullptr;
        m_Data = nullptr;
    }

protected:
    virtual void OnDestroy() {}
    void SetView(std::unique_ptr<IEntityView> view) { m_View = std::move(view); }

    std::shared_ptr<IEntityVO> m_Data;

private:
    std::unique_ptr<IEntityView> m_View;
};
