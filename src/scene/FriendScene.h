#pragma once

#include "scene/BaseScene.h"

// A friend's home.
class FriendScene : public BaseScene {
public:
    using BaseScene::BaseScene;

    SceneType type() const override { return SceneType::HomeFriend; }
    // The follow camera and the main screen of a visit.
    void OnGenerated() override;
    // The main screen closes, then the base.
    void Destroy() override;
};
