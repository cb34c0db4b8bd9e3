#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Component;
class GameObject;

// Runs frames: the one place that advances time and calls the components.
class Runtime {
public:
    // One frame of `dtSeconds` (unscaled): input, fixed steps, frame callbacks, Start and Update in
    // registration order, tweens, routines, scene loads, the canvas update (layouts, graphic fades), the
    // colliders' mouse hooks, gestures, LateUpdate, end-of-frame routines, deferred destruction.
    static void Step(float dtSeconds);
    // Destroys every object and routine and resets time, input, scenes and device facts (tests).
    static void Reset();

    using CallbackId = uint64_t;
    // Services that are not components (the HTTP poll) run once per frame before Update.
    static CallbackId AddFrameCallback(std::function<void()> callback);
    // Physics and triggers run once per fixed step, before FixedUpdate.
    static CallbackId AddFixedStepCallback(std::function<void()> callback);
    static void RemoveCallback(CallbackId id);

    // Destroy queue, filled by engine::Destroy.
    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    // Runs the deferred destruction now (end of frame; also for tests that need it mid-frame).
    static void FlushDestroyed();

private:
    friend class Component;
    friend class GameObject;
    // Once per frame (or when holes outnumber the entries): O(1) registration and removal in between.
    static void Register(Component& component);
    static void Unregister(Component& component);
    static void CompactComponents();
    // A base frame hook ran: its component leaves that hook's walk.
    static void BaseHookRan(const Component& component);
    static void Leave(Component& component, uint8_t walk);
    // One frame hook over the components whose own it is.
    static void RunHook(uint8_t walk, void (Component::*hook)());
    // A queued object being freed leaves the destroy queue.
    static void Unqueue(GameObject& object);
};

// Removes its callback when it goes out of scope.
class ScopedFrameCallback {
public:
    ScopedFrameCallback() = default;
    explicit ScopedFrameCallback(std::function<void()> callback)
        : id_(Runtime::AddFrameCallback(std::move(callback))) {}
    ScopedFrameCallback(ScopedFrameCallback&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    ScopedFrameCallback& operator=(ScopedFrameCallback&& other) noexcept {
        if (this != &other) {
            if (id_) Runtime::RemoveCallback(id_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~ScopedFrameCallback() {
        if (id_) Runtime::RemoveCallback(id_);
    }

private:
    Runtime::CallbackId id_ = 0;
};

}  // namespace engine
