#pragma once

// The equipment slots; the value is the slot index in the equipment bag.
enum class EquipPart : int {
    Hair = 0,
    Body = 1,
    Leg = 2,
    Foot = 3,
    Main = 4,
    Back = 5,
    Assist = 6,
    Head = 7,
};
