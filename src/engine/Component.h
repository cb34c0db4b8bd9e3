#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class CloneMap;
class Collider;
class GameObject;
class Transform;

// Kinds that the engine's own walks tell apart without a cast (the canvas collecting its graphics, say). A
// class adds its bit in its constructor, so a subclass is of its bases' kinds too.
enum class ComponentKind : uint32_t {
    Transform = 1u << 0,
    RectTransform = 1u << 1,
    Canvas = 1u << 2,
    CanvasGroup = 1u << 3,
    Graphic = 1u << 4,
    GraphicRaycaster = 1u << 5,
    Mask = 1u << 6,
    RectMask2D = 1u << 7,
    LayoutGroup = 1u << 8,
    LayoutSelfController = 1u << 9,
    LayoutElement = 1u << 10,
    Collider = 1u << 11,
    CharacterController = 1u << 12,
    Rigidbody = 1u << 13,
};

// Behaviour attached to a GameObject. The engine calls the hooks in this order: Awake (once, when the object
// is first active), OnEnable, Start (before the first Update), Update/FixedUpdate/LateUpdate each frame while
// enabled and active, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it stops with this component or when its object goes
    // inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Copy for Instantiate; components that return null are left out of the copy. Engine components copy
    // themselves through their copy constructors.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // On a copy, once Instantiate has copied the whole tree: points references into the original's tree at
    // the copy's own parts (CloneMap::Remap).
    virtual void RemapReferences(const CloneMap&) {}

    bool IsKind(ComponentKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }
    uint32_t kinds() const { return kinds_; }
    // Kept in lists by the canvases above it (graphics, canvases, canvas groups, masks).
    bool listedByCanvases() const {
        constexpr uint32_t listed =
            static_cast<uint32_t>(ComponentKind::Graphic) | static_cast<uint32_t>(ComponentKind::Canvas) |
            static_cast<uint32_t>(ComponentKind::CanvasGroup) | static_cast<uint32_t>(ComponentKind::Mask) |
            static_cast<uint32_t>(ComponentKind::RectMask2D);
        return (kinds_ & listed) != 0;
    }

    template <class T>
    Ref<T> ref() {
        return Ref<T>(dynamic_cast<T*>(this));
    }

protected:
    Component() = default;
    // The settings of the original (enabled, kinds), none of its place in an object or in the frame.
    Component(const Component& other) : Object(other), enabled_(other.enabled_), kinds_(other.kinds_) {}
    void AddKind(ComponentKind kind) { kinds_ |= static_cast<uint32_t>(kind); }
    // The owner, or null before the component is attached.
    GameObject* owner() const { return gameObject_; }
    // Tells the canvases at and above this component's object that a list of theirs may no longer hold.
    void MarkCanvasesAbove() const;
    // On a canvas or a layout group: something in its tree that it keeps in a list (or lays out) changed.
    virtual void OnTreeChanged() {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame hooks of the base do nothing and tell the runtime so, which then leaves a component whose
    // hook is the base one out of that hook's walk. An override must not call these.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once per fixed step while this object's collider and `other` overlap with a trigger between them.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // The primary pointer pressed over this object's collider, and its release after such a press.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

private:
    friend class GameObject;
    friend class MouseEvents;
    friend class Physics;
    friend class Runtime;

    void Attach(GameObject& owner);
    // Lifecycle transitions, driven by GameObject and Runtime.
    void RunAwake();
    void RefreshEnabledState();
    void RunDestroy();

    static constexpr uint32_t kNoSlot = static_cast<uint32_t>(-1);
    // The runtime's walks: every registered component, those still to start, and one per frame hook.
    enum Walk : uint8_t { kAllWalk, kStartWalk, kFixedWalk, kUpdateWalk, kLateWalk, kWalks };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    uint32_t kinds_ = 0;
    // Places in the runtime's walks, while registered.
    uint32_t runtimeSlots_[kWalks] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
};

// The component as T when it is of T's kind (T::kKind), else null.
template <class T>
T* KindCast(Component* component) {
    return component && component->IsKind(T::kKind) ? static_cast<T*>(component) : nullptr;
}
template <class T>
const T* KindCast(const Component* component) {
    return component && component->IsKind(T::kKind) ? static_cast<const T*>(component) : nullptr;
}

}  // namespace engine
