#pragma once

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Snapshot.h"

namespace engine::ui {

class GraphicRaycaster;

// One hit of a pointer: the object, which raycaster found it, and how it sorts.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    float distance = 0.0f;
    int sortingOrder = 0;
    // Draw order inside its root canvas: later is on top.
    int depth = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool isValid() const { return static_cast<bool>(gameObject); }
    Camera* eventCamera() const;
};

// What every event carries: whether a handler used it up.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
};

// What a pointer handler learns about the pointer. The mouse's buttons are the pointers -1 (left), -2 (right)
// and -3 (middle); a touch is the pointer of its finger id.
struct PointerEventData : BaseEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    int pointerId = kMouseLeftId;
    InputButton button = InputButton::Left;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    // The press before the current one: a second press on it within the click interval counts a click more.
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera(); }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
    // Keeps lastPress: the press it replaces.
    void SetPointerPress(GameObject* press) {
        if (pointerPress.get() == press) return;
        if (pointerPress) lastPress = pointerPress;
        pointerPress = Ref<GameObject>(press);
    }
};

// Handlers: components implementing one of these receive that event for their object.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& data) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& data) = 0;
};

// Finding and calling handlers on objects.
class ExecuteEvents {
public:
    // Calls `call` on every active, enabled component of `target` implementing H; false when there is none.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target) return false;
        bool handled = false;
        // Snapshot by handle: a handler may add or destroy components.
        const Snapshot<Ref<Component>> comps(target->components(),
                                             [](const auto& c) { return Ref<Component>(c.get()); });
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) {
                call(*h);
                handled = true;
            }
        }
        return handled;
    }
    // The object at or above `start` that handles H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    // Sends to the first object at or above `start` that handles H; that object, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, call);
        return target;
    }
    template <class H>
    static bool CanHandle(const GameObject& object) {
        for (const auto& c : object.components())
            if (!c->destroyPending() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
};

}  // namespace engine::ui
