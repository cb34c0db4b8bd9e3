#pragma once

// Questions about the current scene.
class SceneUtil {
public:
    SceneUtil() = delete;

    // A current scene exists and it is the player's own home.
    static bool CurrentIsSelf();
    // A current scene exists and it is a friend's home.
    static bool CurrentIsFriend();
};
