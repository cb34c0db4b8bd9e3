#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/FortressSceneDD.h"
#include "config/JsonSchema.h"

// One bunker series: a building with several floors (fortress.conf).
struct FortressDD {
    int32_t id = 0;
    int32_t lefttime = 0;  // seconds the bunker stays open once opened
    std::vector<std::shared_ptr<FortressSceneDD>> fortressscene;

    static const JsonSchema& Schema();
};
