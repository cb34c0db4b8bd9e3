#pragma once

// The right-hand panel the inventory window opens with.
enum class InventoryMode : int {
    Normal = 0,
    Produce = 1,
    Drawing = 2,
    Box = 3,
    Gear = 4,
};
