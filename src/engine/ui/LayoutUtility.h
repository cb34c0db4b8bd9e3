#pragma once

namespace engine::ui {

class RectTransform;

// The sizes a layout reads of a rect (axis 0 horizontal, 1 vertical), from the enabled layout elements,
// layout groups and graphics on its object: the highest-ranking value that is set wins, the largest among
// equals. Preferred is never below min.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout group above leaves the rect out.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine::ui
