/*
 * Turns pointer, drag and submit input into the button's events. Pointer clicks and submits share
 * one press path, which also detects double clicks, while a pointer down starts a timed routine
 * that release or drag cancels.
 */
#include "ui/framework/SmartButton.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using engine::ui::BaseEventData;
using engine::ui::PointerEventData;

void SmartButton::RemapReferences(const engine::CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(textComponent);
}

std::string SmartButton::text() const {
    const engine::ui::Text* t = textComponent.get();
    return t ? t->text() : std::string();
}

void SmartButton::setText(const std::string& value) {
    if (engine::ui::Text* t = textComponent.get()) t->setText(value);
}

void SmartButton::Press() {
    if (!Usable()) return;
    m_OnClick->Invoke();
    const float t = engine::Time::time();
    // A click at 10.0 opens a window up to 10.4. One at 10.3 raises click and then double click,
    // and zeroes the window, so a third at 10.5 counts as a first click again.
    if (t > m_ClickTime && t <= m_DoubleClickTime) {
        m_ClickTime = t;
        m_DoubleClickTime = 0.0f;
        m_OnDoubleClick->Invoke();
        return;
    }
    m_ClickTime = t;
    m_DoubleClickTime = t + DOUBLE_CLICK_TIME;
}

void SmartButton::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    Press();
}

void SmartButton::OnPointerDown(PointerEventData& data) {
    if (Usable()) m_OnDown->Invoke(data);
    Selectable::OnPointerDown(data);
    // A new press replaces the wait of an earlier one, so no release leaves a wait running on its own.
    StopRoutine(*m_LongPressWait);
    if (!isActiveAndEnabled()) return;
    *m_LongPressWait = StartRoutine(LongPressWait(data));
}

void SmartButton::OnPointerUp(PointerEventData& data) {
    if (Usable()) m_OnUp->Invoke();
    Selectable::OnPointerUp(data);
    // Runs even if the button became unusable during the hold, so a started long press still gets
    // its end event.
    StopLongPress();
}

// Takes the event data by value because the routine outlives the handler call that started it.
engine::Routine SmartButton::LongPressWait(PointerEventData data) {
    co_await engine::WaitSeconds{LONG_PRESS_TIME};
    if (!m_Dragging) OnLongPressStart(data);
}

void SmartButton::OnLongPressStart(PointerEventData& data) {
    if (!Usable()) return;
    m_IsLongPressing = true;
    m_OnLongPressStart->Invoke(data);
}

void SmartButton::StopLongPress() {
    StopRoutine(*m_LongPressWait);
    *m_LongPressWait = engine::RoutineHandle();
    if (!m_IsLongPressing) return;
    m_IsLongPressing = false;
    m_OnLongPressEnd->Invoke();
}

void SmartButton::OnBeginDrag(PointerEventData&) {
    m_Dragging = true;
    StopLongPress();
}

void SmartButton::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
}

void SmartButton::OnSubmit(BaseEventData&) {
    Press();
    // Asked again because a click listener may have disabled the button.
    if (!Usable()) return;
    DoStateTransition(SelectionState::Pressed, true);
    StartRoutine(SubmitFlash());
}

engine::Routine SmartButton::SubmitFlash() {
    const float fade = colors().fadeDuration;
    float elapsed = 0.0f;
    while (elapsed < fade) {
        // Unscaled time lets the flash finish while game time is paused.
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    DoStateTransition(currentSelectionState(), true);
}

void SmartButton::OnDisable() {
    // Being disabled clears the press state without raising the long-press end event.
    m_Dragging = false;
    m_IsLongPressing = false;
    *m_LongPressWait = engine::RoutineHandle();
    Selectable::OnDisable();
}
