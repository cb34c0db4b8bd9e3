#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Click, double-click and long-press callbacks for a 3D object with a collider, from the engine's mouse-down
// and mouse-up notifications. With a double-click callback set, a click waits 0.2 seconds for a second one.
class EventMouseListener : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float kDoubleClickDelay = 0.2f;
    static constexpr float kLongDownDelay = 0.5f;

    // The object's listener, added when missing, taking `uiMode` either way.
    static EventMouseListener& Get(engine::GameObject& go, bool uiMode);
    // Callbacks belong to the code that set them: a copy starts without any.
    std::unique_ptr<engine::Component> Clone() const override {
        auto copy = std::make_unique<EventMouseListener>();
        copy->_uiMode = _uiMode;
        return copy;
    }

    // Whether a press now would be taken: in ui mode, or with no canvas element under it.
    bool isContains() const;

    Callback OnDown;
    Callback OnClick;
    Callback OnDoubleClick;
    Callback OnLongPress;
    Callback OnUp;

protected:
    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Call(const Callback& c) {
        if (c) c();
    }
    void Click();

    bool _uiMode = false;
    float _clickTime = 0.0f;
    float _longDownTime = 0.0f;
    bool _isDown = false;
};
