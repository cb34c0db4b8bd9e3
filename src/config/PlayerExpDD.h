/*
 * Carries one level's values; `exp` is 64 bits wide, the others 32.
 */
#pragma once

#include <cstdint>

#include "config/JsonSchema.h"

// One player level (playerexp.conf).
struct PlayerExpDD {
    int32_t level = 0;
    int64_t exp = 0;
    int32_t skillpoint = 0;

    static const JsonSchema& Schema();
};
