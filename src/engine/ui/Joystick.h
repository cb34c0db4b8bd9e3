#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A thumb stick on the canvas. A press on its rect takes that one pointer until it lifts; the pointer's
// offset from the rect's centre over the radius is the axis, clamped to the unit circle and zero inside the
// dead zone. The move starts when the axis leaves the dead zone, is reported once a frame (late update)
// while it stays out, and ends when the axis comes back, the pointer lifts or the stick is disabled. The
// thumb, when set, sits at the axis times the radius from the centre.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
public:
    using MoveEvent = UIEvent<glm::vec2>;
    using PhaseEvent = UIEvent<>;
    static constexpr float kDefaultDeadZone = 0.1f;

    // A copy starts released.
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& copies) override;

    // In the rect's units; 0 or less is half the rect's shorter side.
    float radius() const { return radius_; }
    void setRadius(float value) { radius_ = value; }
    float effectiveRadius() const;
    // A fraction of the radius, 0 to 1.
    float deadZone() const { return deadZone_; }
    void setDeadZone(float value);
    RectTransform* thumb() const { return thumb_.get(); }
    void setThumb(RectTransform* value);

    glm::vec2 axis() const { return axis_; }
    bool pressed() const { return pressed_; }
    bool moving() const { return moving_; }

    PhaseEvent& onMoveStart() { return *onMoveStart_; }
    MoveEvent& onMove() { return *onMove_; }
    PhaseEvent& onMoveEnd() { return *onMoveEnd_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Owns(const PointerEventData& data) const { return pressed_ && data.pointerId == pointerId_; }
    void Track(const PointerEventData& data);
    void SetAxis(glm::vec2 value);
    void Release();

    float radius_ = 0.0f;
    float deadZone_ = kDefaultDeadZone;
    Ref<RectTransform> thumb_;
    int pointerId_ = 0;
    bool pressed_ = false;
    bool moving_ = false;
    glm::vec2 axis_{0.0f};
    NotCopied<PhaseEvent> onMoveStart_;
    NotCopied<MoveEvent> onMove_;
    NotCopied<PhaseEvent> onMoveEnd_;
};

}  // namespace engine::ui
