#pragma once

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The tints of a selectable's states, times the multiplier, and how long the target graphic fades to one.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// A control the pointer can press and the event system can select. Its state is Disabled while it is not
// interactable (itself, or through a canvas group above it), Pressed while a press on it stays inside it,
// Highlighted while the pointer is over it or it is selected, else Normal; with the colour-tint transition
// its target graphic fades to the state's tint (at once when the control is enabled or out of the hierarchy).
// A left press selects it when it is interactable.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    bool IsInteractable() const;
    void RemapReferences(const CloneMap& copies) override;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }
    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);

    const glm::vec4& normalColor() const { return colors_.normalColor; }
    void setNormalColor(const glm::vec4& c);
    const glm::vec4& disabledColor() const { return colors_.disabledColor; }
    void setDisabledColor(const glm::vec4& c);

    bool isPressed() const { return *pointerDown_; }
    bool isPointerInside() const { return *pointerInside_; }
    bool hasSelection() const { return *hasSelection_; }
    SelectionState currentSelectionState() const;
    // The tint of the current state, before the multiplier.
    const glm::vec4& currentTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    // Selects this control in the current event system.
    void Select();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows `state`: the colour tint of the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    const glm::vec4& TintOf(SelectionState state) const;

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    // A copy finds its own graphic on waking, and is neither pressed, hovered nor selected.
    NotCopied<bool> pointerDown_;
    NotCopied<bool> pointerInside_;
    NotCopied<bool> hasSelection_;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine::ui
