/*
 * Turns presses and drags on the track into a value from 0 to 1 and shows that value through the
 * handle's anchors. A press on the handle records a grab offset, which later drags subtract before
 * UpdateDrag converts the pointer to a value. That value goes through Set, which clamps, snaps,
 * moves the handle and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

void Scrollbar::RemapReferences(const CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(handleRect_);
}

void Scrollbar::setSize(float v) {
    size_ = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    numberOfSteps_ = std::max(n, 0);
    Set(value_, true);
}

void Scrollbar::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* rt) {
    handleRect_ = Ref<RectTransform>(rt);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    float clamped = std::clamp(v, 0.0f, 1.0f);
    // Steps include both ends, so n steps lie 1 / (n - 1) apart: with 5, 0.6 becomes round(2.4) /
    // 4 = 0.5. A count of 0 or 1 leaves the value continuous.
    if (numberOfSteps_ > 1) clamped = std::round(clamped * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged_->Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    // The handle's near edge travels over what its size leaves free. Size 0.2 and value 0.25 give
    // anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movable = (1.0f - size_) * (reversed() ? 1.0f - value_ : value_);
    glm::vec2 min(0.0f), max(1.0f);
    min[axis()] = movable;
    max[axis()] = movable + size_;
    handle->setAnchorMin(min);
    handle->setAnchorMax(max);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Cleared first so a track press centres the handle on the pointer instead of reusing the last
    // grab.
    offset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect();
    // A press on the handle keeps the grab point; a press on the track jumps the handle there.
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, data.position, data.pressEventCamera())) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.position,
                                                                                  data.pressEventCamera()))
            offset_ = *local - handle->rect().center();
        return;
    }
    UpdateDrag(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    UpdateDrag(data);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* handle = handleRect();
    if (!handle) return;
    auto* track = dynamic_cast<RectTransform*>(handle->parent());
    if (!track) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position,
                                                                                data.pressEventCamera());
    if (!local) return;
    const Rect r = track->rect();
    const int a = axis();
    const float length = r.size()[a] * (1.0f - size_);
    if (length <= 0.0f) return;
    // Finds the near edge that puts the grabbed point under the pointer. On a 200-wide track with
    // size 0.2, a 40-wide handle and no offset, a pointer 100 from the edge gives (100 - 20) / 160
    // = 0.5.
    const float handleCorner = (*local - offset_)[a] - r.min()[a] - handle->rect().size()[a] * 0.5f;
    const float v = handleCorner / length;
    setValue(reversed() ? 1.0f - v : v);
}

}  // namespace engine::ui
