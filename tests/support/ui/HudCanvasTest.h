#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "framework/assets/AssetManager.h"
#include "scene/CameraManager.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/entity/LocalPlayerTest.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScript.h"

namespace testing_support {

// The account's own figure at the origin of a scene, with the first scene's canvas, the sample layouts and
// a game camera ten units behind the origin looking along +z: the huds and floating texts the figure makes
// are the game's own. Frames are 1/16 s, exact in binary.
class HudCanvasTest : public entity_test::LocalPlayerTest {
protected:
    static constexpr float kStep = 0.0625f;

    void SetUp() override {
        LocalPlayerTest::SetUp();
        engine::Screen::SetResolution(800, 600);
        uiCamera = BuildFirstScene();
        UIManager::Instance().Init();
        engine::GameObject& camera = engine::GameObject::Create("GameCamera");
        camera.AddComponent<engine::Camera>();
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        CameraManager::Instance().Init();
    }
    // Replaces or adds the layout at `relative` under content/, loaded as `asset`, and installs the content
    // again.
    void UseLayout(const std::string& relative, const std::string& asset, const std::string& text) {
        AddLayout(relative, text);
        Install();
        AssetManager::RemoveCache(asset);
    }
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) LauncherFrame(kStep);
    }
    static std::optional<int> FramesUntil(const std::function<bool()>& done, int limit = 60) {
        return testing_support::FramesUntil(done, limit, [] { Frame(); });
    }
    // The living widgets of that kind under the canvas root, in the order they were placed there.
    template <class T>
    static std::vector<std::shared_ptr<T>> Under(engine::Transform* root) {
        std::vector<std::shared_ptr<T>> found;
        for (engine::Transform* child : root->children()) {
            auto* script = child->gameObject().GetComponent<UIScript>();
            if (auto widget = script ? std::dynamic_pointer_cast<T>(script->widget.lock()) : nullptr)
                if (!widget->destroyed()) found.push_back(widget);
        }
        return found;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> OnCanvas() {
        return Under<T>(UIManager::Instance().root());
    }

    engine::Camera* uiCamera = nullptr;
};

}  // namespace testing_support
