/*
 * Runs registered actions for pressed objects. Registering points the object's onDown callback at
 * OnDown, which lists the object in isDowns and runs its down action. OnLongPress then runs the
 * long-press actions of the listed objects and starts a routine that repeats the persistent ones
 * until OnUp empties the list. Registries and list are static, while the routine needs a live
 * component, which instance() creates on demand.
 */
#include "ui/framework/LongPressUtil.h"

#include <algorithm>

#include "engine/Snapshot.h"
#include "ui/framework/EventTriggerListener.h"

LongPressUtil::State& LongPressUtil::state() {
    static State s;
    return s;
}

LongPressUtil& LongPressUtil::instance() {
    if (LongPressUtil* live = state().instance.get()) return *live;
    return engine::GameObject::Create("LongPressUtil").AddComponent<LongPressUtil>();
}

void LongPressUtil::Awake() {
    state().instance = engine::Ref<LongPressUtil>(this);
}

void LongPressUtil::OnDestroy() {
    // Just the current instance clears the handle, so an older component that is destroyed late
    // does not erase its successor.
    if (state().instance.get() == this) state().instance = engine::Ref<LongPressUtil>();
}

void LongPressUtil::Reset() {
    State& s = state();
    s.persistLongPress.clear();
    s.longPress.clear();
    s.downs.clear();
    s.isDowns.clear();
}

std::shared_ptr<const LongPressUtil::Action> LongPressUtil::Find(const Registry& registry,
                                                                 const engine::GameObject* go) {
    for (const auto& [object, action] : registry)
        if (object.get() == go) return action;
    return nullptr;
}

void LongPressUtil::Add(Registry& registry, engine::GameObject* go, Action action) {
    // The first action wins: a second one for the same object in the same registry is ignored, as
    // are a null object and an empty action.
    if (!go || !action || Find(registry, go)) return;
    registry.emplace_back(engine::Ref<engine::GameObject>(go),
                          std::make_shared<const Action>(std::move(action)));
    // Takes the place of any onDown callback the object had.
    EventTriggerListener::Get(*go).onDown = &LongPressUtil::OnDown;
}

void LongPressUtil::AddPersistLongPress(engine::GameObject* go, Action action) {
    Add(state().persistLongPress, go, std::move(action));
}
void LongPressUtil::AddLongPress(engine::GameObject* go, Action action) {
    Add(state().longPress, go, std::move(action));
}
void LongPressUtil::AddDown(engine::GameObject* go, Action action) {
    Add(state().downs, go, std::move(action));
}

bool LongPressUtil::RemoveFrom(Registry& registry, engine::GameObject* go) {
    const auto before = registry.size();
    std::erase_if(registry, [go](const auto& entry) { return !entry.first || entry.first.get() == go; });
    const bool removed = registry.size() != before;
    // Comes after the erase, since it keeps the callback as long as one of the registries still
    // holds the object.
    RemoveTriggerListener(go);
    return removed;
}

bool LongPressUtil::RemovePersistLongPress(engine::GameObject* go) {
    return RemoveFrom(state().persistLongPress, go);
}
bool LongPressUtil::RemoveLongPress(engine::GameObject* go) {
    return RemoveFrom(state().longPress, go);
}
bool LongPressUtil::RemoveDown(engine::GameObject* go) {
    return RemoveFrom(state().downs, go);
}

void LongPressUtil::Remove(engine::GameObject* go) {
    RemovePersistLongPress(go);
    RemoveLongPress(go);
    RemoveDown(go);
}

void LongPressUtil::RemoveTriggerListener(engine::GameObject* go) {
    if (!go) return;
    const State& s = state();
    if (Find(s.persistLongPress, go) || Find(s.longPress, go) || Find(s.downs, go)) return;
    auto* listener = go->GetComponent<EventTriggerListener>();
    if (!listener) return;
    using Fn = void (*)(engine::GameObject*);
    // The target lookup succeeds just for a plain function pointer of this type, so a callback set
    // by other code is left alone.
    const Fn* fn = listener->onDown.target<Fn>();
    if (fn && *fn == &LongPressUtil::OnDown) listener->onDown = nullptr;
}

void LongPressUtil::OnDown(engine::GameObject* go) {
    State& s = state();
    // A second down before the release is ignored and does not run the action again.
    for (const auto& pressed : s.isDowns)
        if (pressed.get() == go) return;
    s.isDowns.emplace_back(go);
    if (const auto action = Find(s.downs, go)) (*action)();
}

void LongPressUtil::OnLongPress(int, glm::vec2) {
    StartAtor();
    const State& s = state();
    const engine::Snapshot<engine::Ref<engine::GameObject>> pressed(s.isDowns,
                                                                    [](const auto& r) { return r; });
    // A pressed object destroyed meanwhile reads as null and could match a dead registry entry,
    // hence the second test. It is made at each step, as an earlier action may have destroyed the
    // object.
    for (size_t i = 0; i < pressed.size(); ++i)
        if (const auto action = Find(s.longPress, pressed[i].get()); action && pressed[i]) (*action)();
}

void LongPressUtil::OnUp(int, glm::vec2, float) {
    // The release of one finger ends the press of all listed objects.
    state().isDowns.clear();
    if (LongPressUtil* live = state().instance.get()) live->StopAtor();
}

void LongPressUtil::StartAtor() {
    // One routine at a time, or the actions would repeat at twice the rate.
    if (!_ator.done()) return;
    _ator = StartRoutine(Repeat());
}

void LongPressUtil::StopAtor() {
    StopRoutine(_ator);
    _ator = engine::RoutineHandle();
}

engine::Routine LongPressUtil::Repeat() {
    for (;;) {
        // The wait comes first, so repeats follow a long press after about 0.1, 0.2 and 0.3
        // seconds. Actions are looked up anew each round, so a removed one stops with the next
        // round.
        co_await engine::WaitSeconds{PressTime};
        const State& s = state();
        const engine::Snapshot<engine::Ref<engine::GameObject>> pressed(s.isDowns,
                                                                        [](const auto& r) { return r; });
        for (size_t i = 0; i < pressed.size(); ++i)
            if (const auto action = Find(s.persistLongPress, pressed[i].get()); action && pressed[i])
                (*action)();
    }
}
