#pragma once

// Makes the game's own controls known to layouts: "SmartButton", "SmartAudio", "SmartToggle",
// "SmartToggleGroup", "SmartDropdown", "SmartDrag", "EventTriggerListener", "LoopScrollerView",
// "LoopScrollItem" and "UIItemBaseScript". References to other objects are paths from the component's own
// object ("." itself, ".." its parent). Safe to call more than once.
class UIControlTypes {
public:
    UIControlTypes() = delete;
    static void Register();
};
