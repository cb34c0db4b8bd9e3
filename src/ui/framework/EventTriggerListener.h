#pragma once

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/EventTrigger.h"

// One callback per pointer event of a canvas element. With a double-click callback set, a click waits 0.2
// seconds for a second one; a press held for `longDownDeltaTime` calls the long-down callback.
class EventTriggerListener : public engine::ui::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using DragDelegate = std::function<void(engine::ui::PointerEventData&)>;

    static constexpr float kDoubleClickDelay = 0.2f;

    // The object's listener, added when missing.
    static EventTriggerListener& Get(engine::GameObject& go);
    // Callbacks belong to the code that set them: a copy starts without any.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<EventTriggerListener>();
    }

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onDoubleClick;
    DragDelegate onBeginDrag;
    DragDelegate onEndDrag;
    DragDelegate onDrag;
    VoidDelegate onLongDown;
    float longDownDeltaTime = 0.5f;

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnSelect(engine::ui::BaseEventData& data) override;
    void OnUpdateSelected(engine::ui::BaseEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // On a copy: a callback may replace or clear its own field while it runs.
    void Call(const VoidDelegate& d) {
        if (!d) return;
        const VoidDelegate run = d;
        run(&gameObject());
    }
    static void Call(const DragDelegate& d, engine::ui::PointerEventData& data) {
        if (!d) return;
        const DragDelegate run = d;
        run(data);
    }

    float _clickTime = 0.0f;
    float _longDownTime = 0.0f;
    bool _isDrag = false;
};
