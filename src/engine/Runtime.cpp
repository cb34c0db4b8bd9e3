#include "engine/Runtime.h"

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"

namespace engine {

namespace {
struct Callback {
    Runtime::CallbackId id;
    std::function<void()> fn;
};

struct RuntimeState {
    // Registration order is update order; destroyed entries become null and are compacted between phases.
    std::vector<Component*> components;
    std::vector<Callback> frameCallbacks;
    std::vector<Callback> fixedCallbacks;
    std::vector<Ref<GameObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    Runtime::CallbackId nextId = 1;
    float fixedAccumulator = 0.0f;
    int iterating = 0;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

void Compact() {
    auto& s = State();
    if (s.iterating == 0) std::erase(s.components, nullptr);
}

template <class Fn>
void ForEachComponent(Fn&& fn) {
    auto& s = State();
    ++s.iterating;
    const size_t count = s.components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = s.components[i];
        if (c) fn(*c);
    }
    --s.iterating;
    Compact();
}

void RunCallbacks(std::vector<Callback>& list) {
    // Copy: a callback may add or remove callbacks.
    const std::vector<Callback> snapshot = list;
    for (const auto& cb : snapshot) {
        const bool stillThere =
            std::any_of(list.begin(), list.end(), [&](const Callback& c) { return c.id == cb.id; });
        if (stillThere) cb.fn();
    }
}
}  // namespace

void Runtime::Register(Component& component) {
    auto& list = State().components;
    if (std::find(list.begin(), list.end(), &component) == list.end()) list.push_back(&component);
}

void Runtime::Unregister(Component& component) {
    for (auto& c : State().components)
        if (c == &component) c = nullptr;
    Compact();
}

Runtime::CallbackId Runtime::AddFrameCallback(std::function<void()> callback) {
    auto& s = State();
    s.frameCallbacks.push_back({s.nextId, std::move(callback)});
    return s.nextId++;
}

Runtime::CallbackId Runtime::AddFixedStepCallback(std::function<void()> callback) {
    auto& s = State();
    s.fixedCallbacks.push_back({s.nextId, std::move(callback)});
    return s.nextId++;
}

void Runtime::RemoveCallback(CallbackId id) {
    auto& s = State();
    std::erase_if(s.frameCallbacks, [&](const Callback& c) { return c.id == id; });
    std::erase_if(s.fixedCallbacks, [&](const Callback& c) { return c.id == id; });
}

void Runtime::QueueDestroy(GameObject& object) {
    State().doomedObjects.emplace_back(&object);
}
void Runtime::QueueDestroy(Component& component) {
    State().doomedComponents.emplace_back(&component);
}

void Runtime::FlushDestroyed() {
    auto& s = State();
    // Hooks may destroy more; loop until the queues stay empty (bounded by what exists).
    while (!s.doomedObjects.empty() || !s.doomedComponents.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(s.doomedComponents);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            c->RunDestroy();
            owner.RemoveDestroyedComponents();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(s.doomedObjects);
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            if (!o) continue;
            // Post-order: children's hooks and frees first, then the object itself.
            std::vector<GameObject*> order;
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                order.push_back(g);
                for (Transform* child : g->transform().children()) stack.push_back(&child->gameObject());
            }
            for (GameObject* g : order) g->RunDestroyHooks();
            if (!ref.get()) continue;
            o->transform().DetachFromParent();
            std::vector<std::unique_ptr<GameObject>> owned;
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                GameObject* g = *it;
                g->transform().children_.clear();
                g->transform().parent_ = nullptr;
                if (g->scene()) owned.push_back(g->scene()->Release(g));
            }
            owned.clear();
        }
    }
}

void Runtime::Step(float dtSeconds) {
    auto& s = State();
    Time::BeginFrame(dtSeconds);
    Input::BeginFrame();

    const float fixedStep = Time::fixedDeltaTime();
    if (fixedStep > 0.0f) {
        s.fixedAccumulator += Time::deltaTime();
        // Bounded catch-up: a long stall runs at most ten fixed steps.
        int steps = 0;
        while (s.fixedAccumulator >= fixedStep && steps < 10) {
            s.fixedAccumulator -= fixedStep;
            ++steps;
            RunCallbacks(s.fixedCallbacks);
            ForEachComponent([](Component& c) {
                if (c.started_ && c.isActiveAndEnabled()) c.FixedUpdate();
            });
        }
        if (steps == 10) s.fixedAccumulator = 0.0f;
    }

    RunCallbacks(s.frameCallbacks);
    ForEachComponent([](Component& c) {
        if (!c.started_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            c.Start();
        }
    });
    ForEachComponent([](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.Update();
    });
    RoutineScheduler::RunFramePhase();
    Scenes::StepLoads();
    ForEachComponent([](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) c.LateUpdate();
    });
    RoutineScheduler::RunEndOfFramePhase();
    FlushDestroyed();
}

void Runtime::Reset() {
    auto& s = State();
    RoutineScheduler::Clear();
    Scenes::Reset();
    s.doomedObjects.clear();
    s.doomedComponents.clear();
    s.components.clear();
    s.frameCallbacks.clear();
    s.fixedCallbacks.clear();
    s.fixedAccumulator = 0.0f;
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    PlayerPrefs::Reload();
    AudioListener::Reset();
}

}  // namespace engine
