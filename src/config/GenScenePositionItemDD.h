#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// One placed item of a generated scene (genscene.conf): vectors are x|y|z texts.
struct GenScenePositionItemDD {
    int32_t index = 0;
    int32_t propId = 0;
    std::string position;
    std::string angle;
    std::string offset;
    int32_t lootid = 0;

    static const JsonSchema& Schema();
};
