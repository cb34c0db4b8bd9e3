#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!*targetGraphic_) *targetGraphic_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::setInteractable(bool value) {
    interactable_ = value;
    if (!value) *pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    *pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    *pressed_ = false;
}

}  // namespace engine::ui
