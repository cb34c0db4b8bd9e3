#include "engine/Runtime.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/CallbackList.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lasting.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Gestures.h"
#include "engine/physics/MouseEvents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasUpdate.h"

namespace engine {

namespace {
using CallbackList = engine::CallbackList<>;

// Registration order is update order. An unregistered component leaves a hole, and the holes are closed
// once per frame, keeping the order.
// The walks of Component's list, by their numbers there.
constexpr uint8_t kWalkCount = 5;
constexpr uint8_t kAllWalk = 0, kStartWalk = 1, kFixedWalk = 2, kUpdateWalk = 3, kLateWalk = 4;
constexpr uint32_t kNoSlot = static_cast<uint32_t>(-1);

struct Walk {
    std::vector<Component*> items;
    size_t holes = 0;
};

struct RuntimeState {
    // Every registered component; those not started yet; those whose FixedUpdate, Update or LateUpdate is
    // their own, or not known yet to be the base one.
    Walk walks[kWalkCount];
    const Component* baseHookOf = nullptr;  // whose base frame hook ran last
    CallbackList frameCallbacks;
    CallbackList fixedCallbacks;
    // Each doomed object knows its place here; one freed before its turn (with a doomed parent, or by a scene
    // load) clears it.
    std::vector<GameObject*> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    // Scratch of the destruction pass, kept so that a warm frame allocates nothing.
    std::vector<Ref<Component>> flushComponents;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack;
    std::vector<std::unique_ptr<GameObject>> freed;
    bool flushing = false;
    bool freedDuringHooks = false;
    Runtime::CallbackId nextId = 1;
    float fixedAccumulator = 0.0f;
    int iterating = 0;
};

RuntimeState& State() {
    static Lasting<RuntimeState> state;
    return *state;
}

// Closing the holes is Runtime's (it owns the slots); Step does it after each walk. What registers meanwhile
// waits for the next walk.
template <class Fn>
void ForEachComponent(Walk& walk, Fn&& fn) {
    auto& s = State();
    ++s.iterating;
    const size_t count = walk.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = walk.items[i];
        if (c) fn(*c);
    }
    --s.iterating;
}

Runtime::CallbackId AddCallback(CallbackList& list, std::function<void()> callback) {
    auto& s = State();
    list.Add(s.nextId, std::move(callback));
    return s.nextId++;
}

// The object and its subtree, parents before children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, std::vector<GameObject*>& stack) {
    out.clear();
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        out.push_back(g);
        for (Transform* child : g->transform().children()) stack.push_back(&child->gameObject());
    }
}
}  // namespace

void Runtime::Register(Component& component) {
    if (component.runtimeSlots_[kAllWalk] != kNoSlot) return;
    auto& s = State();
    for (uint8_t w = 0; w < kWalkCount; ++w) {
        Walk& walk = s.walks[w];
        if (s.iterating == 0 && walk.holes * 2 > walk.items.size()) CompactComponents();
        component.runtimeSlots_[w] = static_cast<uint32_t>(walk.items.size());
        walk.items.push_back(&component);
    }
}

void Runtime::Leave(Component& component, uint8_t walk) {
    static_assert(Component::kWalks == kWalkCount && Component::kNoSlot == kNoSlot &&
                  Component::kAllWalk == kAllWalk && Component::kStartWalk == kStartWalk &&
                  Component::kFixedWalk == kFixedWalk && Component::kUpdateWalk == kUpdateWalk &&
                  Component::kLateWalk == kLateWalk);
    uint32_t& slot = component.runtimeSlots_[walk];
    const uint32_t at = slot;
    if (at == kNoSlot) return;
    slot = kNoSlot;
    Walk& list = State().walks[walk];
    if (at >= list.items.size() || list.items[at] != &component) return;
    list.items[at] = nullptr;
    ++list.holes;
}

void Runtime::Unregister(Component& component) {
    if (component.runtimeSlots_[kAllWalk] == kNoSlot) return;
    for (uint8_t w = 0; w < kWalkCount; ++w) Leave(component, w);
}

void Runtime::BaseHookRan(const Component& component) {
    State().baseHookOf = &component;
}

void Runtime::CompactComponents() {
    auto& s = State();
    if (s.iterating > 0) return;
    for (uint8_t w = 0; w < kWalkCount; ++w) {
        Walk& walk = s.walks[w];
        if (walk.holes == 0) continue;
        size_t kept = 0;
        for (Component* c : walk.items) {
            if (!c) continue;
            c->runtimeSlots_[w] = static_cast<uint32_t>(kept);
            walk.items[kept++] = c;
        }
        walk.items.resize(kept);
        walk.holes = 0;
    }
}

Runtime::CallbackId Runtime::AddFrameCallback(std::function<void()> callback) {
    return AddCallback(State().frameCallbacks, std::move(callback));
}

Runtime::CallbackId Runtime::AddFixedStepCallback(std::function<void()> callback) {
    return AddCallback(State().fixedCallbacks, std::move(callback));
}

void Runtime::RemoveCallback(CallbackId id) {
    if (id == 0) return;
    auto& s = State();
    s.frameCallbacks.Remove(id);
    s.fixedCallbacks.Remove(id);
}

void Runtime::QueueDestroy(GameObject& object) {
    auto& queue = State().doomedObjects;
    object.doomSlot_ = queue.size();
    queue.push_back(&object);
}

void Runtime::Unqueue(GameObject& object) {
    auto& s = State();
    const size_t slot = object.doomSlot_;
    object.doomSlot_ = GameObject::kNoSlot;
    if (slot == GameObject::kBeingDestroyed) {
        s.freedDuringHooks = true;
        return;
    }
    if (slot < s.doomedObjects.size() && s.doomedObjects[slot] == &object) s.doomedObjects[slot] = nullptr;
}
void Runtime::QueueDestroy(Component& component) {
    State().doomedComponents.emplace_back(&component);
}

void Runtime::FlushDestroyed() {
    auto& s = State();
    // A hook's own call: the loop below already takes what it queued.
    if (s.flushing) return;
    s.flushing = true;
    // Hooks may destroy more; loop until the queues stay empty (bounded by what exists). Objects are taken
    // in batches: what a batch's hooks destroy waits for the components destroyed meanwhile.
    size_t begin = 0;
    while (begin < s.doomedObjects.size() || !s.doomedComponents.empty()) {
        s.flushComponents.swap(s.doomedComponents);
        for (auto& ref : s.flushComponents) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            c->RunDestroy();
            owner.RemoveDestroyedComponents();
        }
        s.flushComponents.clear();
        const size_t end = s.doomedObjects.size();
        for (size_t i = begin; i < end; ++i) {
            GameObject* o = s.doomedObjects[i];
            if (!o) continue;
            s.doomedObjects[i] = nullptr;
            o->doomSlot_ = GameObject::kBeingDestroyed;
            s.freedDuringHooks = false;
            // Post-order: children's hooks and frees first, then the object itself.
            CollectSubtree(*o, s.subtree, s.stack);
            for (GameObject* g : s.subtree) g->RunDestroyHooks();
            if (s.freedDuringHooks) continue;
            o->doomSlot_ = GameObject::kNoSlot;
            o->transform().DetachFromParent();
            for (auto it = s.subtree.rbegin(); it != s.subtree.rend(); ++it) {
                GameObject* g = *it;
                g->transform().ForgetHierarchy();
                if (g->scene()) s.freed.push_back(g->scene()->Release(g));
            }
            s.freed.clear();
        }
        begin = end;
    }
    s.doomedObjects.clear();
    s.flushing = false;
}

void Runtime::RunHook(uint8_t walk, void (Component::*hook)()) {
    auto& s = State();
    ForEachComponent(s.walks[walk], [&s, walk, hook](Component& c) {
        if (!c.started_ || !c.isActiveAndEnabled()) return;
        s.baseHookOf = nullptr;
        (c.*hook)();
        // The base hook does nothing, so the component is alive and left out from now on.
        if (s.baseHookOf == &c) Leave(c, walk);
    });
}

void Runtime::Step(float dtSeconds) {
    auto& s = State();
    CompactComponents();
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
            Physics::Simulate();
            s.fixedCallbacks.Invoke();
            RunHook(kFixedWalk, &Component::FixedUpdate);
        }
        if (steps == 10) s.fixedAccumulator = 0.0f;
    }

    s.frameCallbacks.Invoke();
    ForEachComponent(s.walks[kStartWalk], [](Component& c) {
        if (!c.started_ && c.isActiveAndEnabled()) {
            c.started_ = true;
            Leave(c, kStartWalk);
            c.Start();
        }
    });
    RunHook(kUpdateWalk, &Component::Update);
    DOTween::Step();
    RoutineScheduler::RunFramePhase();
    Scenes::StepLoads();
    ui::CanvasUpdate::Run();
    MouseEvents::Run();
    Gestures::Run();
    RunHook(kLateWalk, &Component::LateUpdate);
    RoutineScheduler::RunEndOfFramePhase();
    FlushDestroyed();
    CompactComponents();
}

void Runtime::Reset() {
    auto& s = State();
    RoutineScheduler::Clear();
    DOTween::Reset();
    Scenes::Reset();
    ui::CanvasUpdate::Reset();
    for (GameObject* o : s.doomedObjects)
        if (o) o->doomSlot_ = GameObject::kNoSlot;
    s.doomedObjects.clear();
    s.doomedComponents.clear();
    for (Component* c : s.walks[kAllWalk].items)
        if (c) std::fill(std::begin(c->runtimeSlots_), std::end(c->runtimeSlots_), kNoSlot);
    for (Walk& walk : s.walks) walk = Walk{};
    s.baseHookOf = nullptr;
    s.frameCallbacks.Clear();
    s.fixedCallbacks.Clear();
    s.fixedAccumulator = 0.0f;
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    PlayerPrefs::Reload();
    AudioListener::Reset();
    Physics::Reset();
    MouseEvents::Reset();
    Gestures::Reset();
    RenderTexture::setActive(nullptr);
}

}  // namespace engine
