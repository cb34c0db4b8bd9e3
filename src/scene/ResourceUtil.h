#pragma once

#include <string_view>

// Tests of a resource kind text, in any letter case.
class ResourceUtil {
public:
    ResourceUtil() = delete;

    static bool IsBox(std::string_view type);
    static bool IsTree(std::string_view type);
    static bool IsBourock(std::string_view type);
};
