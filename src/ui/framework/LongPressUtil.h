#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// Registries of down, long-press and repeating-press actions per scene object, fed by the objects'
// EventTriggerListener down callbacks and by finger notifications (OnLongPress, OnUp).
class LongPressUtil : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr float PressTime = 0.1f;

    static LongPressUtil& instance();
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

    static void AddPersistLongPress(engine::GameObject* go, Action action);
    static void AddLongPress(engine::GameObject* go, Action action);
    static void AddDown(engine::GameObject* go, Action action);
    static void Remove(engine::GameObject* go);
    static bool RemovePersistLongPress(engine::GameObject* go);
    static bool RemoveLongPress(engine::GameObject* go);
    static bool RemoveDown(engine::GameObject* go);

    static void OnDown(engine::GameObject* go);
    void OnLongPress(int finger, glm::vec2 position);
    static void OnUp(int finger, glm::vec2 position, float heldTime);

    // Tests and scene changes: forgets every registry.
    static void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Actions are shared, so that one that unregisters itself (or adds another) runs to its end.
    using Registry = std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<const Action>>>;
    struct State {
        Registry persistLongPress;
        Registry longPress;
        Registry downs;
        std::vector<engine::Ref<engine::GameObject>> isDowns;
        engine::Ref<LongPressUtil> instance;
    };
    static State& state();
    static void Add(Registry& registry, engine::GameObject* go, Action action);
    static bool RemoveFrom(Registry& registry, engine::GameObject* go);
    static std::shared_ptr<const Action> Find(const Registry& registry, const engine::GameObject* go);
    static void RemoveTriggerListener(engine::GameObject* go);
    void StartAtor();
    void StopAtor();
    engine::Routine Repeat();

    engine::RoutineHandle _ator;
};
