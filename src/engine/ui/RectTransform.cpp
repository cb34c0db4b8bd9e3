/*
 * Derives a rect's size and place from its parent's rect, its anchors, pivot and size delta. The
 * local position is what is stored, so anchored positions are computed on reading, and the setters
 * that change the shape go through KeepingAnchoredPositions, which writes them back afterwards.
 * Sizes are cached by rect() until stale. The offset, size and inset setters are built on those
 * basic setters.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

namespace {
// The walk goes on through plain transforms too, so rects below them are also recorded.
void CollectBelow(const Transform& t, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    for (Transform* child : t.children()) {
        if (auto* rt = KindCast<RectTransform>(child)) out.emplace_back(rt, rt->anchoredPosition());
        CollectBelow(*child, out);
    }
}
}  // namespace

template <class Change>
void RectTransform::KeepingAnchoredPositions(Change&& change) {
    // All positions are read before the change: afterwards the same local positions would give
    // different anchored ones.
    const glm::vec2 own = anchoredPosition();
    std::vector<std::pair<RectTransform*, glm::vec2>> below;
    CollectBelow(*this, below);
    change();
    Moved();
    setAnchoredPosition(own);
    // Parents come before their children in the list, and a child's anchored position only depends on its
    // parent's size, so the order of the writes does not matter.
    for (auto& [rt, ap] : below) rt->setAnchoredPosition(ap);
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    KeepingAnchoredPositions([&] { anchorMin_ = v; });
}

void RectTransform::setAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    KeepingAnchoredPositions([&] { anchorMax_ = v; });
}

void RectTransform::setPivot(glm::vec2 v) {
    if (v == pivot_) return;
    KeepingAnchoredPositions([&] { pivot_ = v; });
}

void RectTransform::setSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    KeepingAnchoredPositions([&] { sizeDelta_ = v; });
    // A group above places its children by their sizes.
    if (const Transform* p = parent(); p && p->gameObject().HasComponentOfKind(ComponentKind::LayoutGroup))
        LayoutRebuilder::MarkLayoutForRebuild(*this);
}

Rect RectTransform::parentRect() const {
    if (const auto* p = KindCast<RectTransform>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (rectStale()) {
        const Rect pr = parentRect();
        // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is
        // 800 * 0.5 + 20 = 420. A pivot of 0.5 then puts the left edge at -210.
        const glm::vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
        setRectFresh();
    }
    return rect_;
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect pr = parentRect();
    // The pivot picks the point between the two anchors: for anchors 0.25 and 0.75 and pivot 0.5
    // it is the middle of the parent.
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(localPosition()) - AnchorReference();
}

void RectTransform::setAnchoredPosition(glm::vec2 v) {
    const glm::vec2 p = AnchorReference() + v;
    setLocalPosition({p.x, p.y, localPosition().z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    const glm::vec2 ap = anchoredPosition();
    return {ap.x, ap.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(const glm::vec3& v) {
    const glm::vec2 p = AnchorReference() + glm::vec2(v);
    setLocalPosition({p.x, p.y, v.z});
}

void RectTransform::setOffsetMin(glm::vec2 v) {
    const glm::vec2 delta = v - offsetMin();
    // Moving the pivot along keeps the opposite corner still: with pivot 0.5, raising the offset
    // by 10 shrinks the rect by 10 and shifts the pivot by 5.
    const glm::vec2 ap = anchoredPosition() + delta * (glm::vec2(1.0f) - pivot_);
    setSizeDelta(sizeDelta_ - delta);
    setAnchoredPosition(ap);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    const glm::vec2 delta = v - offsetMax();
    // The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
    // growth.
    const glm::vec2 ap = anchoredPosition() + delta * pivot_;
    setSizeDelta(sizeDelta_ + delta);
    setAnchoredPosition(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = parentRect();
    glm::vec2 sd = sizeDelta_;
    // The anchors' span already gives part of the size. For a size of 300 over a span of 400 the
    // delta is -100.
    sd[i] = size - pr.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    glm::vec2 lo = anchorMin_;
    glm::vec2 hi = anchorMax_;
    lo[axis] = anchor;
    hi[axis] = anchor;
    setAnchorMin(lo);
    setAnchorMax(hi);
    glm::vec2 sd = sizeDelta_;
    sd[axis] = size;
    setSizeDelta(sd);
    glm::vec2 ap = anchoredPosition();
    // Both anchors now lie on the edge, so the size delta is the whole size. An inset of 10 and a
    // size of 100 with pivot 0.5 give 60 from the left edge, or -60 from the right.
    ap[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    setAnchoredPosition(ap);
}

void RectTransform::SetAnchoredPositionOnParenting(glm::vec2 v) {
    setAnchoredPosition(v);
    pending_->set = true;
    pending_->position = v;
}

void RectTransform::OnTransformParentChanged() {
    if (!pending_->set) return;
    // Cleared at the first parent change, so later moves to other parents do not bring the old
    // position back.
    pending_->set = false;
    setAnchoredPosition(pending_->position);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect& r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const glm::mat4 m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine::ui
