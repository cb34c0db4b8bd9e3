#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// The player's body clips for one main weapon or tool (equip.conf, animations).
struct AnimationDD {
    int32_t id = 0;
    std::string idle;
    std::string move;
    std::string attack;
    std::string intertialIdle;
    std::string sneakMove;
    std::string sneakIdle;

    static const JsonSchema& Schema();
};
