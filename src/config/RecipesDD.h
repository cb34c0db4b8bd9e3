#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// One recipe of a production station (produce.conf).
struct RecipesDD {
    int32_t skipicon = 0;
    int32_t producetime = 0;
    std::optional<std::string> inputs;  // id:count|id:count; none when the key is missing
    std::optional<std::string> output;

    // Not in the file: parsed from `inputs` and `output` while the table is read.
    std::vector<MaterialDD> inputList;
    std::vector<MaterialDD> outputList;

    // Fills the two lists; malformed pieces are logged and skipped.
    void ParseLists();

    static const JsonSchema& Schema();
};
