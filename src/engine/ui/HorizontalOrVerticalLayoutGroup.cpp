/*
 * Shares the space of a row or column among its children. CalcAlongAxis adds up the children's
 * sizes along the group, or takes the largest across it, and stores the totals.
 * SetChildrenAlongAxis reads those totals back to decide between shrinking, aligning and
 * stretching, so the calculation for an axis must run before its layout. Both get the sizes from
 * GetChildSizes, which keeps the totals in step with what is handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Below the minimum gives the minimum, else above the maximum the maximum, even when the two cross.
float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    return v > hi ? hi : v;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!control_[axis]) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expansion raises the flexible size to at least 1, even for a child whose size is not
    // controlled; a larger value stays.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const RectOffset& pad = padding();
    const float padding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True for the height of a row and the width of a column.
    const bool across = vertical_ != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!across && !rectChildren().empty()) {
        // Each child added a spacing, one more than there are gaps: three children of 50 with
        // spacing 10 make 180 - 10 = 170.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* own = rectTransform();
    if (!own) return;
    const float size = own->rect().size()[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : rectChildren()) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // With size 100, padding 20 and a preferred size of 30, a flexible child gets the
            // inner 80 and any other gets 30.
            const float required = Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // A child that keeps its size is only moved within its share: at alignment 0.5, a
                // child of 40 in 80 starts 20 further in.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible to take the surplus, the whole row is aligned. The stored total
        // includes the padding, which is taken off to leave the size of the content.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // With totals of 100 and 200 and a size of 150 the factor is 0.5, so a child between 20 and 60
    // gets 40. Equal totals would divide by zero and leave the factor at 0.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (RectTransform* child : rectChildren()) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        GetChildSizes(*child, axis, min, preferred, flexible);
        // A surplus of 60 over flexible sizes 1 and 2 gives a multiplier of 20, adding 20 and 40.
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine::ui
