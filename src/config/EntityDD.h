#pragma once

#include <cstdint>
#include <string>

#include "framework/Int2.h"

// The common part of a scene entity's row; no table file holds these rows.
struct EntityDD {
    int32_t id = 0;
    std::string type;
    std::string name;
    std::string modelId;
    int32_t volume = 0;
    Int2 volumeInt2;

    virtual ~EntityDD() = 0;
};

inline EntityDD::~EntityDD() = default;
