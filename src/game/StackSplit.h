#pragma once

#include <cstdint>
#include <memory>

#include "game/ItemDragType.h"

class PropVO;

// Splitting a stack in two: its slot keeps the larger half and a new stack takes the first empty slot of the
// same bag; the pockets and the backpack fall back on each other when full.
class StackSplit {
public:
    StackSplit() = delete;

    // Whether the new stack of a split in that bag would find a slot.
    static bool HasRoom(int64_t uuid, ItemDragType type);
    // Splits the item lying in (uuid, index); false, with nothing changed, when the new stack finds no slot.
    static bool Split(int64_t uuid, int index, ItemDragType type, const std::shared_ptr<PropVO>& item);
};
