#pragma once

// The account's travel state on the world map.
enum class WalkType : int {
    STAY = 0,
    WALK = 1,
    RUN = 2,
    MOTORWALK = 3,
    MOTORRUN = 4,
};
