#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// A random pick of a generated scene (genscene.conf): item ids joined by bars.
struct GenSceneRandomItemDD {
    int32_t id = 0;
    std::string items;

    static const JsonSchema& Schema();
};
