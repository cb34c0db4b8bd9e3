/*
 * Holds one player row as plain values, adding its own fields to those inherited from CharacterDD.
 * Its numbers start at zero and its strings empty, so a field that loading does not set still has
 * a defined value.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/CharacterDD.h"

// The player character (player.conf); the local player uses row 10000.
struct PlayerDD : CharacterDD {
    int32_t id = 0;
    std::string model;
    std::string hair;
    std::string head;
    std::string body;
    std::string leg;
    std::string foot;
    int32_t hungerSpeed = 0;
    int32_t thirstSpeed = 0;
    int32_t hungerDamage = 0;
    int32_t thirstDamage = 0;
    int32_t bleedSpeed = 0;
    float navMoveSpeed = 0;
    float sneakMoveSpeed = 0;
    float attackView = 0;
    float operationView = 0;
    float collectToolMinRange = 0;

    static const JsonSchema& Schema();
};
