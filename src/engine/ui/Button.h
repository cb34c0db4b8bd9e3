#pragma once

#include <memory>

#include "engine/NotCopied.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A selectable that runs its click listeners when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    ButtonClickedEvent& onClick() { return *onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // A click from code: the same checks as the pointer's.
    void Press();

private:
    // Listeners belong to the code that added them, not to the layout: a copy starts without any.
    NotCopied<ButtonClickedEvent> onClick_;
};

}  // namespace engine::ui
