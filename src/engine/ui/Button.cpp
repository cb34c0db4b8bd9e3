#include "engine/ui/Button.h"

namespace engine::ui {

std::unique_ptr<Component> Button::Clone() const {
    // Listeners belong to the code that added them, not to the layout: a copy starts without any.
    auto copy = std::make_unique<Button>();
    CopySelectableTo(*copy);
    return copy;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine::ui
