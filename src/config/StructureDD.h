#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// A building part or a piece of furniture (structure.conf).
struct StructureDD {
    int32_t id = 0;
    int32_t nextId = 0;
    int32_t level = 0;
    int32_t dependentId = 0;
    std::string type;  // compared in lower case
    std::string name;
    std::string model;
    std::string icon;
    int32_t volume = 0;
    std::optional<std::vector<MaterialDD>> materials;
    int32_t max = 0;
    int32_t placeGround = 0;
    std::string minimapicon;
    std::string minimapspecial;

    static const JsonSchema& Schema();
};
