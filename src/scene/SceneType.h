#pragma once

// The kinds of scene.
enum class SceneType : int {
    Normal = 0,
    HomeSelf = 1,
    HomeOther = 2,
    HomeFriend = 3,
};
