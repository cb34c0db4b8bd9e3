#pragma once

#include <functional>
#include <memory>

#include "config/FieldDD.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/pool/PoolObject.h"

class EventMouseListener;
class WorldObjectViewListener;

// One field's model on the world map, taken from its pool, with its click listener and, for a guided field,
// its off-screen listener.
class WorldFieldItem {
public:
    using Handler = std::function<void(const std::shared_ptr<const FieldDD>&)>;

    explicit WorldFieldItem(std::shared_ptr<const FieldDD> dd) : dd(std::move(dd)) {}
    // Only Destroy hands the model back: the map drops its items before it leaves.
    ~WorldFieldItem() = default;
    WorldFieldItem(const WorldFieldItem&) = delete;
    WorldFieldItem& operator=(const WorldFieldItem&) = delete;

    // Places the model; false (logged) when the row names no model or the model cannot be had.
    bool Init();
    void OnClick();
    // The listeners go, the model returns to its pool.
    void Destroy();
    // Null without a model.
    engine::Transform* transform() const;
    engine::GameObject* model() const { return m_Model.gameObject(); }
    WorldObjectViewListener* viewListener() const { return m_ViewListener.get(); }

    std::shared_ptr<const FieldDD> dd;
    Handler ClickHandler;

private:
    PoolObject m_Model;
    engine::Ref<EventMouseListener> m_Listener;
    engine::Ref<WorldObjectViewListener> m_ViewListener;
};
