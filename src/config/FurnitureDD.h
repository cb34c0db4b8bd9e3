#pragma once

#include <cstdint>
#include <string>

// A piece of furniture's row; no table file holds these rows.
struct FurnitureDD {
    int32_t id = 0;
    std::string type;
};
