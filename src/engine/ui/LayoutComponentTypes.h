#pragma once

namespace engine::ui {

// Registers the layout components that place and clip: "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "LayoutElement", "ContentSizeFitter", "Mask" and "RectMask2D".
class LayoutComponentTypes {
public:
    LayoutComponentTypes() = delete;
    static void Register();
};

}  // namespace engine::ui
