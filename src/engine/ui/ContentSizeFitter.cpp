/*
 * Changing a fit only marks the rect for rebuild; the size itself is measured and applied when
 * SetLayoutHorizontal or SetLayoutVertical runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetDirty() const {
    if (auto* rt = KindCast<RectTransform>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    auto* rt = KindCast<RectTransform>(&transform());
    // Without a RectTransform, or on an unconstrained axis, the current size stays untouched.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                      : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine::ui
