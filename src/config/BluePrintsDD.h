#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// One blueprint (blueprints.conf).
struct BluePrintsDD {
    int32_t id = 0;
    int32_t propId = 0;
    int32_t levelLimit = 0;
    int32_t learnPoint = 0;
    std::optional<std::vector<MaterialDD>> materials;  // none when the row has no materials key

    static const JsonSchema& Schema();
};
