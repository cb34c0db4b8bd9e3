#pragma once

namespace engine::ui {

// Makes the canvas known to layouts and resources: the "RectTransform" transform and the components
// "Canvas", "CanvasGroup", "GraphicRaycaster", "EventSystem", "Camera", "Image", "RawImage" and "Text", the
// controls (ControlTypes), the layout groups and masks (LayoutComponentTypes), and the ".mat" material files.
// Safe to call more than once.
//
// Properties, all optional (a value of the wrong type is logged and left at its default):
//   RectTransform: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y])
//   Canvas: renderMode (0 overlay, 1 camera, 2 world), planeDistance, sortingOrder, overrideSorting,
//   scaleFactor CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups Camera: fieldOfView,
//   orthographic, orthographicSize, nearClipPlane, farClipPlane, depth Image, RawImage, Text: color ([r, g,
//   b, a]), raycastTarget; Image: type, fillAmount, preserveAspect Text: text, fontSize, font, lineSpacing,
//   alignment, richText, horizontalOverflow, verticalOverflow Button: interactable; Slider: interactable,
//   minValue, maxValue, wholeNumbers, value, direction,
//           fillRect, handleRect (paths below the slider's object)
class CanvasTypes {
public:
    static void Register();
};

}  // namespace engine::ui
