/*
 * Turns mouse down and up notifications into click, double-click and long-press callbacks with two
 * timestamps, where zero means that nothing is pending. The notifications set them and Update lets
 * them run out, so a single click may be reported some frames after the release.
 */
#include "ui/framework/EventMouseListener.h"

#include "engine/Time.h"
#include "framework/Util.h"

EventMouseListener& EventMouseListener::Get(engine::GameObject& go, bool uiMode) {
    EventMouseListener* listener = go.GetComponent<EventMouseListener>();
    if (!listener) listener = &go.AddComponent<EventMouseListener>();
    listener->_uiMode = uiMode;
    return *listener;
}

bool EventMouseListener::isContains() const {
    return _uiMode || !Util::IsClickUI();
}

void EventMouseListener::OnMouseDown() {
    if (!isContains()) return;
    _isDown = true;
    Call(OnDown);
    if (OnLongPress) _longDownTime = engine::Time::time();
}

void EventMouseListener::OnMouseUp() {
    if (!isContains()) return;
    // A release counts as a click just when a press was accepted before it.
    if (_isDown) Click();
    _isDown = false;
    Call(OnUp);
    _longDownTime = 0.0f;
}

void EventMouseListener::Click() {
    // With a double-click callback, releases at 10.00 and 10.15 make a double click; without the
    // second, Update reports a click once 10.20 has passed.
    if (_clickTime != 0.0f) {
        _clickTime = 0.0f;
        Call(OnDoubleClick);
        return;
    }
    if (OnDoubleClick) {
        _clickTime = engine::Time::time();
        return;
    }
    Call(OnClick);
}

void EventMouseListener::Update() {
    const float now = engine::Time::time();
    if (_clickTime != 0.0f && now - _clickTime > kDoubleClickDelay) {
        _clickTime = 0.0f;
        Call(OnClick);
    }
    if (_longDownTime != 0.0f && now - _longDownTime > kLongDownDelay) {
        _longDownTime = 0.0f;
        Call(OnLongPress);
    }
}

void EventMouseListener::OnDestroy() {
    OnDown = nullptr;
    OnClick = nullptr;
    OnDoubleClick = nullptr;
    OnLongPress = nullptr;
    OnUp = nullptr;
}
