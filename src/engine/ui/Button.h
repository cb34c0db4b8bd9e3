#pragma once

#include <memory>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A selectable that runs its click listeners when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    std::unique_ptr<Component> Clone() const override;

    ButtonClickedEvent& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // A click from code: the same checks as the pointer's.
    void Press();

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine::ui
