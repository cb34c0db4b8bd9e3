#pragma once

#include "game/ItemDragType.h"

// Which operation a drag runs, by the kinds of its source and target containers.
class ItemDragTable {
public:
    enum class Operation {
        Refuse,
        CommonDrag,
        AddEquip,
        RemoveEquip,
        ChangeEquip,
        ProduceAddProp,
        ProduceRemoveProp,
        ProduceChangeProp,
        DragInGear,
    };

    ItemDragTable() = delete;

    // Unknow and any value outside the kinds refuse.
    static Operation Route(ItemDragType from, ItemDragType to);
};
