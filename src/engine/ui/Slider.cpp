/*
 * Maps a value between two limits to the anchors of a fill and a handle, and maps the pointer back
 * to a value. Presses and drags reach UpdateDrag, which turns the position into a fraction for
 * setNormalizedValue; from there Set limits the value, updates the anchors and then tells
 * listeners. Changing a limit or the whole-number setting runs the stored value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Slider::RemapReferences(const CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(fillRect_);
    copies.Remap(handleRect_);
}

std::unique_ptr<Component> Slider::Clone() const {
    return std::make_unique<Slider>(*this);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rt) {
    fillRect_ = Ref<RectTransform>(rt);
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rt) {
    handleRect_ = Ref<RectTransform>(rt);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in reverse, and std::clamp requires its low bound not to exceed its
    // high one.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) {
        // The fraction can change while the value does not: with minimum 0 and value 5, raising
        // the maximum from 10 to 20 moves the handle from 0.5 to 0.25 without notifying.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_->Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: value 2.5 from 10 to 0 gives -7.5 /
    // -10 = 0.75.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed())
            lo[a] = 1.0f - n;
        else
            hi[a] = n;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet at one point on the axis, so the handle moves without stretching with
        // the value.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data, const Camera* camera) {
    // The area the fill or the handle moves in, else the slider itself.
    const RectTransform* area = dynamic_cast<RectTransform*>(&transform());
    // Anchors are fractions of the parent's rect, so the pointer is measured in that same rect.
    // The handle's parent takes precedence over the fill's.
    if (RectTransform* h = handleRect(); h && dynamic_cast<RectTransform*>(h->parent()))
        area = static_cast<RectTransform*>(h->parent());
    else if (RectTransform* f = fillRect(); f && dynamic_cast<RectTransform*>(f->parent()))
        area = static_cast<RectTransform*>(f->parent());
    if (!area) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, camera);
    if (!local) return;
    const Rect r = area->rect();
    const int a = axis();
    const float span = r.size()[a];
    if (span <= 0.0f) return;
    // Subtracting the minimum corner makes the fraction independent of the pivot: in a rect from
    // -150 to 150, a pointer at -75 gives 75 / 300 = 0.25, or 0.75 when reversed.
    const float n = std::clamp(((*local)[a] - r.min()[a]) / span, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable())
        return;
    // Setting the value on the press lets a click work without any drag.
    UpdateDrag(data, data.pressEventCamera());
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable())
        return;
    UpdateDrag(data, data.pressEventCamera());
}

}  // namespace engine::ui
