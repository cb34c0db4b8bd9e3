/*
 * Turns one pointer's position into an axis. Press and drag both go through Track, which maps the
 * screen point into the rect and passes the result to SetAxis; lifting and disabling go through
 * Release, which passes zero. SetAxis stores the axis, moves the thumb and raises the start and
 * end events, while LateUpdate repeats the stored axis to listeners.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/CloneMap.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

// The copy constructor also brings over a press in progress, so that state is cleared here. The
// pointer id can stay, as Owns tests pressed_ first.
std::unique_ptr<Component> Joystick::Clone() const {
    auto copy = std::make_unique<Joystick>(*this);
    copy->pressed_ = false;
    copy->moving_ = false;
    copy->axis_ = glm::vec2(0.0f);
    return copy;
}

void Joystick::RemapReferences(const CloneMap& copies) {
    copies.Remap(thumb_);
}

float Joystick::effectiveRadius() const {
    if (radius_ > 0.0f) return radius_;
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (!rect) return 0.0f;
    const glm::vec2 size = rect->rect().size();
    return std::min(size.x, size.y) * 0.5f;
}

void Joystick::setDeadZone(float value) {
    deadZone_ = std::clamp(value, 0.0f, 1.0f);
}

void Joystick::setThumb(RectTransform* value) {
    thumb_ = Ref<RectTransform>(value);
}

void Joystick::OnPointerDown(PointerEventData& data) {
    // A second finger on the stick does not take it from the first.
    if (pressed_ || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    // Set before Track, which may run onMoveStart listeners; they then find the stick pressed.
    pressed_ = true;
    pointerId_ = data.pointerId;
    Track(data);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) {
    // The stick follows the finger from its first pixel.
    data.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& data) {
    if (Owns(data)) Track(data);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (Owns(data)) Release();
}

void Joystick::LateUpdate() {
    if (moving_) onMove_->Invoke(axis_);
}

void Joystick::OnDisable() {
    if (pressed_) Release();
}

// With a radius of 50, an offset of (60, 80) gives (1.2, 1.6), whose length 2 scales it back to
// (0.6, 0.8). A point that can't be mapped leaves the axis as it was.
void Joystick::Track(const PointerEventData& data) {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    const float r = effectiveRadius();
    if (!rect || r <= 0.0f) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                                data.pressEventCamera());
    if (!local) return;
    glm::vec2 value = (*local - rect->rect().center()) / r;
    const float length = glm::length(value);
    if (length > 1.0f) value /= length;
    // Compares the length from before the clamp, so a dead zone of 1 still lets a pointer beyond
    // the rim through. Values outside the zone are not rescaled.
    if (length < deadZone_) value = glm::vec2(0.0f);
    SetAxis(value);
}

void Joystick::SetAxis(glm::vec2 value) {
    axis_ = value;
    if (RectTransform* t = thumb_.get()) t->setAnchoredPosition(value * effectiveRadius());
    // An exact test is enough, since Track and Release pass a plain zero for a stick at rest.
    const bool out = value.x != 0.0f || value.y != 0.0f;
    if (out == moving_) return;
    // Updated before the events, so that listeners read the new state.
    moving_ = out;
    if (out)
        onMoveStart_->Invoke();
    else
        onMoveEnd_->Invoke();
}

void Joystick::Release() {
    pressed_ = false;
    SetAxis(glm::vec2(0.0f));
}

}  // namespace engine::ui
