#pragma once

#include <cstdint>

// The behaviour a monster row asks for (`MonsterDD.aiType`).
class AIType {
public:
    static constexpr int32_t Monster = 0;  // hunts and attacks
    static constexpr int32_t Prey = 1;     // runs off
};
