/*
 * Moves a content rect behind a view by dragging, wheel, scrollbars and inertia. The input
 * handlers and LateUpdate propose a position, correct it through CalculateOffset as the movement
 * type asks, and write it with SetContentAnchoredPosition; scrollbars go through
 * SetNormalizedPosition instead. These steps share the view and content bounds, both in the view's
 * local space, which UpdateBounds must refresh before they are used. LateUpdate also settles the
 * motion and, when something differs from the last published state, updates the scrollbars and
 * notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

void ScrollRect::RemapReferences(const CloneMap& copies) {
    copies.Remap(content_);
    copies.Remap(viewport_);
    copies.Remap(scrollbars_.h);
    copies.Remap(scrollbars_.v);
}

namespace {
// How far content pulled `over` past its end moves: less and less the further it is pulled.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches the view's size but never reaches it: in a view of 100, a pull of 50
    // gives about 21.6.
    const float s = 1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f);
    return s * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
    return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}
}  // namespace

ScrollRect::~ScrollRect() {
    // The scrollbars' listeners capture this object, so they have to be removed before it goes.
    setHorizontalScrollbar(nullptr);
    setVerticalScrollbar(nullptr);
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
    // The listener id belongs to the old scrollbar, so it is used up here before the new
    // registration overwrites it. Passing null only detaches.
    if (Scrollbar* old = scrollbars_.h.get()) old->onValueChanged().RemoveListener(hListener_);
    scrollbars_.h = Ref<Scrollbar>(s);
    if (s) hListener_ = s->onValueChanged().AddListener([this](float v) { OnScrollbarMoved(0, v); });
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = scrollbars_.v.get()) old->onValueChanged().RemoveListener(vListener_);
    scrollbars_.v = Ref<Scrollbar>(s);
    if (s) vListener_ = s->onValueChanged().AddListener([this](float v) { OnScrollbarMoved(1, v); });
}

void ScrollRect::OnScrollbarMoved(int axis, float value) {
    SetNormalizedPosition(value, axis);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::OnEnable() {
    // Forgetting the previous state makes the next LateUpdate with content publish, even if
    // nothing moved.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise still count as running after the next enable,
    // and hold back inertia and the spring.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!c) {
        contentBounds_ = Rect();
        return;
    }
    const Rect r = c->rect();
    // All four corners are taken through world space, because content rotated against the view can
    // have its extremes at any of them.
    const glm::vec2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (const glm::vec2& corner : corners) {
        const glm::vec2 p(view->InverseTransformPoint(c->TransformPoint(glm::vec3(corner, 0.0f))));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Content smaller than the view is treated as the view's size, placed by its pivot.
    const glm::vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // For a view of 100 and content of 60 the excess is 40. Pivot 0 adds it all at the upper
        // end, pivot 1 at the lower, and 0.5 adds 20 to each.
        const float excess = viewBounds_.size()[a] - (max[a] - min[a]);
        if (excess <= 0.0f) continue;
        min[a] -= excess * pivot[a];
        max[a] += excess * (1.0f - pivot[a]);
    }
    contentBounds_ = FromMinMax(min, max);
}

// The correction that brings the content back over the view's edges after a move by `delta`. With
// a view from 0 to 100 and content from -10 to 190, a move of 30 puts the lower end at 20, so the
// offset is -20. UpdateBounds makes the content at least as large as the view, so a gap can open
// at only one end of an axis.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType_ == MovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float min = contentBounds_.min()[a] + delta[a];
        const float max = contentBounds_.max()[a] + delta[a];
        if (min > viewBounds_.min()[a])
            offset[a] = viewBounds_.min()[a] - min;
        else if (max < viewBounds_.max()[a])
            offset[a] = viewBounds_.max()[a] - max;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller worked out for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    c->setAnchoredPosition(position);
    // Callers go on to read the content bounds, which the move has just made stale.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // Pressing stops content that is still gliding, even if no drag follows.
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), data.position,
                                                                                data.pressEventCamera());
    if (!local) return;
    // The cursor is kept in the view's space, not the content's, as the content moves under the
    // pointer during the drag.
    pointerStartLocalCursor_ = *local;
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* c = content();
    if (!c) return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), data.position,
                                                                                data.pressEventCamera());
    if (!local) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so rounding does not
    // build up and a pull past the end is undone exactly on the way back.
    glm::vec2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
    // The bounds describe where the content is now, so the offset is asked for the step from
    // there, not for the whole drag.
    const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    // The velocity stays, so LateUpdate can carry the content on from the drag's speed.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content();
    if (!isActiveAndEnabled() || !c) return;
    UpdateBounds();
    glm::vec2 delta = data.scrollDelta;
    // The wheel's forward turn moves the content down, showing what is above.
    delta.y *= -1.0f;
    if (vertical_ && !horizontal_) {
        // With one scrolling axis, the stronger wheel direction drives it: a sideways wheel also
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = c->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass the end here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    // Unscaled time keeps scrolling alive while the game's time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                // The spring starts from the current velocity, so a fling that runs past the end
                // slows down and returns without a jerk.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, so the slowdown does not
                // depend on the frame rate: at 0.25, half the speed is left after half a second.
                velocity_[a] *= std::pow(decelerationRate_, dt);
                // The decay alone would never reach zero, so speeds below one unit per second are
                // cut off.
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jumps between frames: at a frame time of 0.02 the new speed counts
        // for a fifth, and from 0.1 on it replaces the old one.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
    // Resting content ends here, so listeners are not called every frame.
    if (hasPrev_ && viewBounds_ == prevViewBounds_ && contentBounds_ == prevContentBounds_ &&
        c->anchoredPosition() == prevPosition_)
        return;
    UpdateScrollbars(offset);
    onValueChanged_->Invoke(normalizedPosition());
    UpdatePrevData();
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content();
    prevPosition_ = c ? c->anchoredPosition() : glm::vec2(0.0f);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
    Scrollbar* bars[2] = {scrollbars_.h.get(), scrollbars_.v.get()};
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = bars[a];
        if (!bar) continue;
        const float contentSize = contentBounds_.size()[a];
        // The handle shows the visible share and shrinks while the content is pulled past its end:
        // a view of 100 over content of 400 gives 0.25, and a pull of 20 gives 0.2.
        const float size =
            contentSize > 0.0f ? (viewBounds_.size()[a] - std::abs(offset[a])) / contentSize : 1.0f;
        bar->setSize(std::clamp(size, 0.0f, 1.0f));
        // A notifying write would come back through OnScrollbarMoved, which can move the content
        // and clear its velocity.
        bar->SetValueWithoutNotify(a == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.width - viewBounds_.width;
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.0f) return viewBounds_.xMin() > contentBounds_.xMin() ? 1.0f : 0.0f;
    // Not clamped: content pulled past an end gives a value below 0 or above 1.
    return (viewBounds_.xMin() - contentBounds_.xMin()) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.height - viewBounds_.height;
    if (hidden <= 0.0f) return viewBounds_.yMin() > contentBounds_.yMin() ? 1.0f : 0.0f;
    // As y grows upwards, 0 shows the bottom of the content and 1 the top.
    return (viewBounds_.yMin() - contentBounds_.yMin()) / hidden;
}

void ScrollRect::setNormalizedPosition(glm::vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // With a view from 0 to 100 and content of 300, 200 is hidden; a value of 0.25 puts the
    // content's lower end at -50, which reads back as 50 / 200 = 0.25.
    const float contentMin = viewBounds_.min()[axis] - value * hidden;
    glm::vec3 local = c->localPosition();
    const float target = local[axis] + contentMin - contentBounds_.min()[axis];
    // Differences this small are dropped before the velocity is cleared, so setting the present
    // position again does not stop a glide.
    if (std::abs(local[axis] - target) <= 0.01f) return;
    local[axis] = target;
    c->setLocalPosition(local);
    velocity_[axis] = 0.0f;
    UpdateBounds();
}

}  // namespace engine::ui
