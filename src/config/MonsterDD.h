#pragma once

#include <cstdint>
#include <string>

#include "config/CharacterDD.h"

// One monster (monster.conf).
struct MonsterDD : CharacterDD {
    int32_t id = 0;
    int64_t exp = 0;
    std::string model;
    std::string animKeysName;
    int32_t aiType = 0;  // 0 hunts, 1 is prey

    static const JsonSchema& Schema();
};
