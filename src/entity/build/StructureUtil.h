#pragma once

#include <string_view>

#include "config/StructureConfig.h"

// The structure kinds that build mode and the material rules tell apart.
class StructureUtil {
public:
    StructureUtil() = delete;

    // "furniture", "box", "produce", "drawing" or "special", any letter case.
    static bool IsFurniture(std::string_view type) { return StructureConfig::IsFurnitureType(type); }
    // "base floor", "base wall", "base door" or "base window", any letter case.
    static bool IsBase(std::string_view type) { return StructureConfig::IsBaseType(type); }
};
