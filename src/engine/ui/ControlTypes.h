#pragma once

namespace engine::ui {

// Registers the layout components of the canvas's controls: "Button", "Slider", "Toggle", "ToggleGroup", "Scrollbar",
// "ScrollRect", "Dropdown", "InputField" and "EventTrigger", and the reads every selectable shares
// ("interactable", "transition", "targetGraphic", the state colours and "fadeDuration").
class ControlTypes {
public:
    ControlTypes() = delete;
    static void Register();
};

}  // namespace engine::ui
