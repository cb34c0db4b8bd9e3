/*
 * Translates pointer events of a canvas element into callbacks and derives double click and long
 * press from them. With a double-click callback set, a first click is stored as a time, which
 * either the next click consumes or Update turns into a plain click after the delay. A press
 * stores a second time, which a release clears. Zero means not pending in both, and _isDrag keeps
 * a drag from starting either wait.
 */
#include "ui/framework/EventTriggerListener.h"

#include "engine/Time.h"

using engine::ui::BaseEventData;
using engine::ui::PointerEventData;

EventTriggerListener& EventTriggerListener::Get(engine::GameObject& go) {
    if (auto* l = go.GetComponent<EventTriggerListener>()) return *l;
    return go.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(PointerEventData&) {
    if (_clickTime != 0.0f) {
        // Cleared before the callback, so the click after this one begins a new pair.
        _clickTime = 0.0f;
        Call(onDoubleClick);
        return;
    }
    if (!onDoubleClick) {
        Call(onClick);
        return;
    }
    if (!_isDrag) _clickTime = engine::Time::time();
}

void EventTriggerListener::Update() {
    const float now = engine::Time::time();
    if (_clickTime != 0.0f && now - _clickTime > kDoubleClickDelay) {
        _clickTime = 0.0f;
        Call(onClick);
    }
    if (_longDownTime != 0.0f && now - _longDownTime > longDownDeltaTime) {
        _longDownTime = 0.0f;
        Call(onLongDown);
    }
}

void EventTriggerListener::OnPointerDown(PointerEventData&) {
    Call(onDown);
    // Tested after onDown ran, so a long-down callback set there already counts for this press.
    if (onLongDown && !_isDrag) _longDownTime = engine::Time::time();
}

void EventTriggerListener::OnPointerUp(PointerEventData&) {
    Call(onUp);
    _longDownTime = 0.0f;
}

void EventTriggerListener::OnPointerEnter(PointerEventData&) {
    Call(onEnter);
}

void EventTriggerListener::OnPointerExit(PointerEventData&) {
    Call(onExit);
}

void EventTriggerListener::OnSelect(BaseEventData&) {
    Call(onSelect);
}

void EventTriggerListener::OnUpdateSelected(BaseEventData&) {
    Call(onUpdateSelect);
}

void EventTriggerListener::OnBeginDrag(PointerEventData& data) {
    Call(onBeginDrag, data);
}

void EventTriggerListener::OnDrag(PointerEventData& data) {
    // Without a drag callback the movement does not count as a drag, and clicks and long presses
    // work as usual.
    if (!onDrag) return;
    _isDrag = true;
    Call(onDrag, data);
}

void EventTriggerListener::OnEndDrag(PointerEventData& data) {
    // Cleared at every drag end, so a later click is not swallowed by a drag that ended without a callback.
    _isDrag = false;
    Call(onEndDrag, data);
}

void EventTriggerListener::OnDestroy() {
    onClick = nullptr;
    onDown = nullptr;
    onEnter = nullptr;
    onExit = nullptr;
    onUp = nullptr;
    onSelect = nullptr;
    onUpdateSelect = nullptr;
    onDoubleClick = nullptr;
}
