#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/Debugger.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "scene/CameraManager.h"
#include "scene/WorldManager.h"
#include "support/EngineTest.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"

// The first scene of the game (the canvas with its six layer roots, the UI camera and the event system), a
// packed asset folder the test fills, and the frame as the launcher runs it: engine frame, tick list, window
// manager.
class UITestBase : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSingletons();
        engine::Screen::SetResolution(800, 600);
        engine::Application::SetStreamingAssetsPath(assets.path());
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        BuildFirstScene();
    }
    void TearDown() override {
        ResetSingletons();
        EngineTest::TearDown();
    }

    static void ResetSingletons() {
        UIManager::ClearInstance();
        WorldManager::ClearInstance();
        CameraManager::ClearInstance();
        AssetManager::Reset();
        PoolManager::Reset();
        Ticker::Clear();
        Timer::ResetDelayTimer();
        UIUtil::Reset();
        Debugger::isDebug = false;
    }

    // A layout of the sample content, added under the same path.
    void AddSampleLayout(const std::string& relative) {
        content.Add(relative,
                    testing_support::TempFolder::Read(testing_support::SourceDir() / "content" / relative));
    }

    void BuildFirstScene() { uiCamera = testing_support::BuildFirstScene(); }

    void Pack() {
        const auto result = content.PackInto(assets.path());
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    }
    // Packs the content and starts the window manager as GameManager.Init does.
    void Start() {
        Pack();
        UIManager::Instance().Init();
    }
    UIManager& ui() { return UIManager::Instance(); }

    // One frame of the launcher: the engine frame, then the tick list and the window manager with the frame
    // time.
    static void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::Step(0.016f);
            Ticker::Tick(16);
            UIManager::Instance().Update(16);
        }
    }
    // Launcher frames until the condition holds: how many it took, or nothing after `limit`.
    static std::optional<int> FramesUntil(const std::function<bool()>& done, int limit = 60) {
        return testing_support::FramesUntil(done, limit, [] { Frame(); });
    }

    assettest::PackedContent content;
    testing_support::TempFolder assets;
    engine::Camera* uiCamera = nullptr;
};
