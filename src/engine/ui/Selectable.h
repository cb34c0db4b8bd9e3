#pragma once

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// A control the pointer can press. Not interactable (itself, or through a canvas group above it), it ignores
// the pointer and tints its target graphic with the disabled colour.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_->get(); }
    void setTargetGraphic(Graphic* g) { *targetGraphic_ = Ref<Graphic>(g); }
    bool isPressed() const { return *pressed_; }

    const glm::vec4& normalColor() const { return normalColor_; }
    void setNormalColor(const glm::vec4& c) { normalColor_ = c; }
    const glm::vec4& disabledColor() const { return disabledColor_; }
    void setDisabledColor(const glm::vec4& c) { disabledColor_ = c; }
    // The tint the control shows now.
    glm::vec4 currentTint() const { return IsInteractable() ? normalColor_ : disabledColor_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override { *pressed_ = false; }

private:
    bool interactable_ = true;
    // A copy finds its own graphic on waking, and is not pressed.
    NotCopied<bool> pressed_;
    NotCopied<Ref<Graphic>> targetGraphic_;
    glm::vec4 normalColor_{1.0f};
    glm::vec4 disabledColor_{0.784f, 0.784f, 0.784f, 0.5f};
};

}  // namespace engine::ui
