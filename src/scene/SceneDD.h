#pragma once

#include <cstdint>
#include <string>

// A scene row. The scene model keeps an empty one; nothing fills or reads it.
struct SceneDD {
    int32_t id = 0;
    std::string type;
    int32_t width = 0;
    int32_t length = 0;
};
