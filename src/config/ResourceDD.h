/*
 * Keeps the values of one resource row, with its materials as structured entries, not as text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// A tree, rock or box of a scene (resource.conf).
struct ResourceDD {
    int32_t id = 0;
    std::string type;
    std::string name;
    std::string model;
    int32_t volume = 0;
    int32_t needPropId = 0;
    int32_t step = 0;
    int64_t expPerStep = 0;
    // Optional, so a row with no list can be told from one with an empty list.
    std::optional<std::vector<MaterialDD>> materials;
    std::string minimapicon;
    std::string minimapspecial;
    float circle = 0;
    int32_t bagid = 0;

    static const JsonSchema& Schema();
};
