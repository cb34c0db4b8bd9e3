#pragma once

#include <cstdint>

// What killed a character: a blow, or its own health running out (hunger, thirst, bleeding).
enum class DamageType : int32_t {
    Attack = 0,
    Health = 1,
};
