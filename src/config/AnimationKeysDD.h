#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// When an attack animation hits (animationkeys.conf).
struct AnimationKeysDD {
    std::string name;
    uint32_t keys = 0;  // milliseconds from the start of the attack to the hit, at attack speed 1

    static const JsonSchema& Schema();
};
