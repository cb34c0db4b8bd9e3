#pragma once

#include <cstdint>

// The kinds of door a request names: the swinging doors and the bunker's sliding doors.
enum class DoorType : int32_t {
    Normal = 0,
    Fortress = 1,
};
