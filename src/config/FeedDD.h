#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// What eating or drinking an item does (feed.conf).
struct FeedDD {
    int32_t id = 0;
    int32_t hunger = 0;
    int32_t thirsty = 0;
    int32_t health = 0;
    std::string type;

    static const JsonSchema& Schema();
};
