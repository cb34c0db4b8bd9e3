#pragma once

#include <cstdint>

#include "config/JsonSchema.h"

// One floor of a bunker series (fortress.conf).
struct FortressSceneDD {
    int32_t fieldId = 0;
    int32_t isOpen = 0;
    int32_t isEntrance = 0;
    int32_t floor = 0;

    static const JsonSchema& Schema();
};
