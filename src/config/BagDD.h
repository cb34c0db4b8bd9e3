#pragma once

#include <cstdint>

#include "config/JsonSchema.h"

// One kind of bag: pockets, equipment, backpacks, boxes, loot bags (backpack.conf).
struct BagDD {
    int32_t id = 0;
    int32_t type = 0;  // an ItemDragType value
    int32_t capacity = 0;
    int32_t opentime = 0;
    int32_t ticket = 0;
    int32_t ticketnumber = 0;

    static const JsonSchema& Schema();
};
