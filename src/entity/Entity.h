#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "entity/IEntity.h"
#include "entity/IEntityView.h"
#include "framework/pool/IPoolObjective.h"
#include "game/IEntityVO.h"

// A scene object: its run-time id, its record and the view its kind makes. Built in two steps by Create, so
// that CreateView and AddEvent run on the whole object (a base constructor would reach the base versions).
class Entity : public IEntity, public IPoolObjective {
public:
    // Builds the entity, then calls its CreateView and its AddEvent, in that order.
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto entity = std::make_shared<T>(std::forward<A>(args)...);
        Entity& whole = *entity;
        whole.CreateView();
        whole.AddEvent();
        return entity;
    }

    // Ids count up from the start of the run and are never reused.
    static inline int ID_NUMBER = 0;

    // Takes the next id. A record given here is held without Init (the view has no model until Init).
    explicit Entity(std::shared_ptr<IEntityVO> data = nullptr);
    ~Entity() override = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Stores the record, then the view takes its model from it.
    virtual void Init(std::shared_ptr<IEntityVO> data);

    IEntityView* view() const override { return m_View.get(); }
    // 0 once destroyed.
    int id() const override { return m_id; }
    int64_t uuid() const override { return m_Data ? m_Data->uuid() : 0; }
    Int2 position() const override { return m_Position; }
    Int2 volume() const override { return m_Volume; }
    std::shared_ptr<IEntityVO> data() const override { return m_Data; }
    void Update(uint32_t) override {}
    // RemoveEvent, OnDestroy, then the id, the view and the record go.
    void Destroy() override;
    // Going back to a pool ends the entity.
    void Reset() override { Destroy(); }

protected:
    virtual void CreateView() = 0;
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    virtual void OnDestroy() {}
    void SetView(std::unique_ptr<IEntityView> view) { m_View = std::move(view); }

    std::shared_ptr<IEntityVO> m_Data;

private:
    int m_id;
    std::unique_ptr<IEntityView> m_View;
    // Never assigned: placed entities take their tile and size from their record.
    Int2 m_Position;
    Int2 m_Volume;
};
