/*
 * Holds what the concrete layout groups share: collecting the children, storing the totals,
 * working out alignment and placing a child along an axis. While enabled, a group is tracked by
 * LayoutRebuilder, which runs the passes; changes only mark the rect for a later rebuild. The
 * horizontal input pass must come first, since it fills the child list the later steps use.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Can't be a real list index. LayoutRebuilder.cpp has its own constant, and the two must stay
// equal.
constexpr size_t kUntracked = static_cast<size_t>(-1);
}

// The slot must start as untracked: with another value Track would skip the group, and Untrack
// would use it as an index.
LayoutGroup::LayoutGroup() {
    AddKind(kKind);
    *trackSlot_ = kUntracked;
}

// Copies settings only. The child list, totals and tracking belong to the original, and the copy
// gets its own when it is enabled and laid out.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {
    *trackSlot_ = kUntracked;
}

// The tracked list holds raw pointers, so the group must leave it before it dies. Untrack does
// nothing if OnDisable already did this.
LayoutGroup::~LayoutGroup() {
    LayoutRebuilder::Untrack(*this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return KindCast<RectTransform>(&transform());
}

bool LayoutGroup::isRootLayoutGroup() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().HasComponentOfKind(ComponentKind::LayoutGroup);
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Track(*this);
    SetDirty();
}

// Marks the rect directly, as SetDirty ignores a group that is not active and enabled.
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Untrack(*this);
    // The group above, if any, lays out this rect again without it.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::SetDirty() const {
    if (!isActiveAndEnabled()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    auto& children = *rectChildren_;
    children.clear();
    for (Transform* child : transform().children()) {
        auto* rt = KindCast<RectTransform>(child);
        if (!rt || !child->gameObject().activeInHierarchy() || child->gameObject().destroyPending()) continue;
        if (LayoutUtility::IgnoresLayout(*rt)) continue;
        children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// The anchor's value counts along rows of three: 5 gives column 2, so 1.0 (right), and row 1, so
// 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// In a width of 300 with padding 10 left and 20 right, a block of 150 leaves a surplus of 120;
// centred, it starts at 10 + 60 = 70. A block too large makes the surplus negative, so unless
// aligned to the start it begins before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rt ? rt->rect().size()[axis] : 0.0f;
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

}  // namespace engine::ui
