#pragma once

#include <cstdint>
#include <memory>

#include "framework/BaseInstance.h"
#include "scene/BaseScene.h"

// The current game scene and the scene changes.
class SceneManager : public BaseInstance<SceneManager> {
public:
    // Null before the first scene is entered and after DestroyCurrentScene.
    BaseScene* scene() const { return m_Scene.get(); }
    // While true, the next scene change opens no loading window (the start window shows the progress).
    bool isFromStart = false;

    void Update(uint32_t deltaTime);
    void DestroyCurrentScene();

private:
    std::unique_ptr<BaseScene> m_Scene;
};
