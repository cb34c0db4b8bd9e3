#pragma once

// The states of the own home.
struct SceneState {
    static constexpr const char* Default = "scene_default";
    static constexpr const char* Build = "scene_build";
};
