#pragma once

#include <optional>

#include "game/ItemDragType.h"
#include "game/SlotMoves.h"

// The equipment moves a drag is routed to: putting an item on, taking it off, and moving it between two
// equipment slots. Each changes the local bags and answers what the server must be told; a refused move
// changes nothing and answers nothing.
class EquipDrag {
public:
    using Slot = SlotMoves::Slot;

    struct Request {
        enum class Kind { DragItem, EquipBackpack };
        Kind kind = Kind::DragItem;
        // The slot a CS_EquipBackpack names.
        Slot slot;
    };

    EquipDrag() = delete;

    static std::optional<Request> AddEquip(Slot from, Slot to);
    static std::optional<Request> RemoveEquip(Slot from, Slot to, ItemDragType toType);
    // Both slots in the equipment, read by their kinds; the answer is always a CS_DragItem.
    static bool ChangeEquip(Slot from, ItemDragType fromType, Slot to, ItemDragType toType);

    // The worn backpack may leave the equipment only while its bag exists and holds nothing; says why not.
    static bool BackpackCanLeave();
    // The backpack has left the equipment: its bag goes with it.
    static void BackpackLeft();
};
