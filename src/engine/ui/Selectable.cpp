/*
 * Tracks whether a control is pressed, hovered or selected and tints its target graphic to match.
 * The event handlers set or clear one of three flags and call EvaluateAndTransition, which derives
 * the state afresh and passes it to DoStateTransition. Select only asks the event system; the
 * selection flag follows from OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Selectable::RemapReferences(const CloneMap& copies) {
    copies.Remap(targetGraphic_);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    *pointerDown_ = false;
    *pointerInside_ = false;
    *hasSelection_ = false;
    // Called directly because EvaluateAndTransition does nothing for a control that is not active
    // and enabled, and could pick Disabled rather than Normal.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Forgets the press, so turning the control back on while the button is still held does not
    // show Pressed.
    if (!value) *pointerDown_ = false;
    if (!value && *hasSelection_)
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransition();
}

void Selectable::setNormalColor(const glm::vec4& c) {
    colors_.normalColor = c;
    EvaluateAndTransition();
}

void Selectable::setDisabledColor(const glm::vec4& c) {
    colors_.disabledColor = c;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order sets the priority. A press dragged off the control shows Highlighted while it
    // remains selected, and Pressed again if the pointer returns before release.
    if (*pointerDown_ && *pointerInside_) return SelectionState::Pressed;
    if (*pointerInside_ || *hasSelection_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

const glm::vec4& Selectable::TintOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return colors_.highlightedColor;
        case SelectionState::Pressed:
            return colors_.pressedColor;
        case SelectionState::Disabled:
            return colors_.disabledColor;
        case SelectionState::Normal:
            break;
    }
    return colors_.normalColor;
}

const glm::vec4& Selectable::currentTint() const {
    return TintOf(currentSelectionState());
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Colours or interactability changed while inactive still count: OnEnable evaluates them
    // later.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant || !gameObject().activeInHierarchy());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    // The multiplier scales alpha as well: a disabled alpha of 0.5 with multiplier 2 reaches 1.
    g->CrossFadeColor(TintOf(state) * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                      true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Skips the request during a selection change, so a handler running then cannot start a nested
    // one.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // Only selection depends on being interactable; the press is recorded regardless, and Disabled
    // still outranks it in the state.
    if (IsInteractable()) Select();
    *pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    *pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    *pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    *pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    *hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    *hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace engine::ui
