#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/AnimationDD.h"
#include "config/JsonSchema.h"

// The values of an item of kind "equip" (equip.conf, equips); same id as its item row.
struct EquipDD {
    int32_t id = 0;
    std::string type;
    std::string model;
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t moveSpeed = 0;
    float attackSpeed = 0;
    std::string animName;
    int32_t animation = 0;
    float range = 0;
    std::string atkEffect;
    int32_t duration = 0;

    // Not in the file: the animation row named by `animation`, linked while the table is read.
    std::shared_ptr<const AnimationDD> animationDD;

    static const JsonSchema& Schema();
};
