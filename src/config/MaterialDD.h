#pragma once

#include <cstdint>

#include "config/JsonSchema.h"

// An item id and a count: the materials of blueprints, structures and resources, and the parsed
// entries of the id:count texts.
struct MaterialDD {
    int32_t id = 0;
    int32_t count = 0;

    void Init(int32_t id_, int32_t count_) {
        id = id_;
        count = count_;
    }

    bool operator==(const MaterialDD&) const = default;

    static const JsonSchema& Schema();
};
