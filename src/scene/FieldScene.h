#pragma once

#include "scene/BaseScene.h"

// A field or bunker floor of the world map.
class FieldScene : public BaseScene {
public:
    using BaseScene::BaseScene;

    SceneType type() const override { return SceneType::Normal; }
    // The follow camera and the main screen.
    void OnGenerated() override;
    // The main screen closes, then the base.
    void Destroy() override;
};
