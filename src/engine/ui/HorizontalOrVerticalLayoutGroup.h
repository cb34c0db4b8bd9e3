#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row or a column with `spacing` between them. Along the row, the space beyond the children's
// preferred sizes goes to the flexible ones (a forced expansion makes every child flexible), or aligns the
// row when none is; short of it, sizes run from the minimum to the preferred. Across, each child takes the
// inner size within its minimum and (flexible or not) its preferred size, aligned in it. A size the group
// does not control keeps the child's own.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float v) { Set(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void setChildForceExpandWidth(bool v) { Set(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandHeight(bool v) { Set(forceExpand_[1], v); }
    bool childControlWidth() const { return control_[0]; }
    void setChildControlWidth(bool v) { Set(control_[0], v); }
    bool childControlHeight() const { return control_[1]; }
    void setChildControlHeight(bool v) { Set(control_[1], v); }

    // The passes are the same along and across: the orientation decides which axis is which.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

}  // namespace engine::ui
