#pragma once

// The names of the camera states.
struct CameraState {
    static constexpr const char* Follow = "camera_follow";
    static constexpr const char* Build = "camera_build";
    static constexpr const char* Movement = "camera_movement";
};
