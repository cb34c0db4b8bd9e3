/*
 * Holds one item's values and derives from them whether it can burn.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// One item definition (prop.conf).
struct PropDD {
    int32_t id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::string type;
    int32_t countslot = 0;
    int32_t burntime = 0;

    // A zero or negative `burntime` means no; zero is also the default.
    bool canBurn() const { return burntime > 0; }

    static const JsonSchema& Schema();
};
