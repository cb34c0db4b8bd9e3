#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/PointerEventData.h"

// Turns the role panel's figure while a finger drags across it: the faster the drag, the faster the turn
// (it grows with the square of the movement). The figure faces the viewer again as soon as the drag ends.
class UIPlayerRotate : public engine::Component,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    static constexpr float speedRotate = 55.0f;

    // The figure to turn; nothing turns until the panel sets it.
    engine::Ref<engine::Transform> player;
    // The horizontal pointer movement of the latest drag event.
    float pointDisX = 0.0f;
    // The latest turn factor.
    float zSpeed = 0.0f;
    bool isSlide = false;

    // -(movement x frame time) while a drag is already in progress, else 0; also kept in zSpeed.
    float RiSpeed();

    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void Update() override;
};
