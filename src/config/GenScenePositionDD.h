#pragma once

#include <cstdint>
#include <vector>

#include "config/GenScenePositionItemDD.h"
#include "config/JsonSchema.h"

// The placed items of one generated scene (genscene.conf).
struct GenScenePositionDD {
    int32_t id = 0;
    std::vector<GenScenePositionItemDD> items;

    static const JsonSchema& Schema();
};
