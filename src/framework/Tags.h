#pragma once

// Object tags.
struct Tags {
    // The local player's view: a line of sight is clear when the ray's first hit bears it.
    static constexpr const char* Player = "Player";
    static constexpr const char* MapMoving = "MapMoving";
};
