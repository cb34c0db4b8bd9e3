#pragma once

// The kind of slot container, carried with every slot gesture and bag event.
enum class ItemDragType : int {
    Unknow = -1,
    Pockets = 0,
    Equip = 1,
    Backpack = 2,
    Box = 3,
    HomeBox = 4,
    Produce = 5,
    Drawing = 6,
    Gear = 7,
};
