#pragma once

// The content record of the current scene.
class SceneVO {
public:
    virtual ~SceneVO() = default;
};
