#pragma once

namespace engine {
class LayoutContext;
class LayoutProps;
}  // namespace engine

namespace engine::ui {

class Selectable;

// Registers the layout components of the canvas's controls: "Button", "Slider", "Toggle", "ToggleGroup",
// "Scrollbar", "ScrollRect", "Dropdown", "InputField", "Joystick" and "EventTrigger", and the reads every
// selectable shares ("interactable", "transition", "targetGraphic", the state colours and "fadeDuration").
class ControlTypes {
public:
    ControlTypes() = delete;
    static void Register();
    // The reads every selectable shares, for the registrations of controls built on Selectable.
    static void ReadSelectable(Selectable& s, const LayoutProps& p, LayoutContext& context);
};

}  // namespace engine::ui
