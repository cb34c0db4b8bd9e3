#pragma once

#include <string>

#include "config/JsonSchema.h"

// One player-facing text by key (text.conf).
struct TextDD {
    std::string ID;
    std::string VALUE_EN;

    static const JsonSchema& Schema();
};
