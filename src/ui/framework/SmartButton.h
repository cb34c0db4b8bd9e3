#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

// A selectable with six events: down and up, click on every click, double click on a second click within
// DOUBLE_CLICK_TIME, and long-press start and end once a press was held for LONG_PRESS_TIME without a drag.
class SmartButton : public engine::ui::Selectable,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::ISubmitHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    using SmartButtonEvent = engine::ui::UIEvent<>;
    using SmartButtonPointerEvent = engine::ui::UIEvent<engine::ui::PointerEventData&>;

    static constexpr float DOUBLE_CLICK_TIME = 0.4f;
    static constexpr float LONG_PRESS_TIME = 0.7f;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SmartButton>(*this); }
    // A label in the button's own tree is the copy's own label in the copy.
    void RemapReferences(const engine::CloneMap& copies) override;

    SmartButtonPointerEvent& onDown() { return *m_OnDown; }
    SmartButtonEvent& onUp() { return *m_OnUp; }
    SmartButtonEvent& onClick() { return *m_OnClick; }
    SmartButtonEvent& onDoubleClick() { return *m_OnDoubleClick; }
    SmartButtonPointerEvent& onLongPressStart() { return *m_OnLongPressStart; }
    SmartButtonEvent& onLongPressEnd() { return *m_OnLongPressEnd; }
    bool isLongPressing() const { return m_IsLongPressing; }
    std::string text() const;
    void setText(const std::string& value);

    engine::Ref<engine::ui::Text> textComponent;

    void Press();
    void StopLongPress();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnSubmit(engine::ui::BaseEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool Usable() const { return isActiveAndEnabled() && IsInteractable(); }
    engine::Routine LongPressWait(engine::ui::PointerEventData data);
    engine::Routine SubmitFlash();
    void OnLongPressStart(engine::ui::PointerEventData& data);

    // Listeners belong to the code that added them: a copy starts without any.
    engine::NotCopied<SmartButtonPointerEvent> m_OnDown;
    engine::NotCopied<SmartButtonEvent> m_OnUp;
    engine::NotCopied<SmartButtonEvent> m_OnClick;
    engine::NotCopied<SmartButtonEvent> m_OnDoubleClick;
    engine::NotCopied<SmartButtonPointerEvent> m_OnLongPressStart;
    engine::NotCopied<SmartButtonEvent> m_OnLongPressEnd;
    float m_ClickTime = 0.0f;
    float m_DoubleClickTime = 0.0f;
    bool m_Dragging = false;
    engine::NotCopied<engine::RoutineHandle> m_LongPressWait;
    bool m_IsLongPressing = false;
};
