#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/RecipesDD.h"

// A production station with its recipes (produce.conf); the id is the station's structure id.
struct ProduceDD {
    int32_t id = 0;
    std::string type;
    int32_t fuel = 0;
    std::vector<RecipesDD> recipes;

    // Not in the file: the most inputs of any recipe, the number of material slots the station shows.
    int32_t materialMax = 0;

    static const JsonSchema& Schema();
};
