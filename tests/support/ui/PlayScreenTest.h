#pragma once

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "entity/Player.h"
#include "game/Account.h"
#include "scene/CameraManager.h"
#include "scene/SceneManager.h"
#include "startup/Launch.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/PointerGestures.h"
#include "support/SourceDir.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIScene.h"

namespace play_screen_test {

// The first scene of the game (canvas, UI camera, game camera, event system) on a 1280 x 760 screen, the
// sample pack with its tables, a logged-in player, and the sample home's records as the server's answer to
// the entry. Frames are the game manager's: engine frame, tick list, windows, cameras, scene; pointers are
// injected at the screen centres of the play screen's children.
class PlayScreenTest : public scene_test::PackedSceneTest,
                       protected testing_support::PointerGestures<PlayScreenTest> {
    friend class testing_support::PointerGestures<PlayScreenTest>;

protected:
    static constexpr float kStep = 0.0625f;  // exact in binary
    static constexpr int kHome = 100;

    void SetUp() override {
        PackedSceneTest::SetUp();
        engine::Screen::SetResolution(1280, 760);
        uiCamera = testing_support::BuildFirstScene();
        engine::GameObject& rig = engine::GameObject::Create("GameCamera");
        engine::GameObject& lens = engine::GameObject::Create("Main Camera", &rig.transform());
        lens.setTag("MainCamera");
        lens.AddComponent<engine::Camera>();
        engine::ui::Canvas::ForceUpdateCanvases();
        SceneManager::Instance();  // the scene's component types
        ASSERT_NO_FATAL_FAILURE(InstallSampleWithTables());
        UIManager::Instance().Init();
        CameraManager::Instance().Init();
        const auto status = google::protobuf::util::JsonStringToMessage(
            testing_support::ReadSourceFile("content/records/home.json"), &records);
        ASSERT_TRUE(status.ok()) << status.ToString();
    }
    void TearDown() override {
        SceneManager::Instance().DestroyCurrentScene();
        Frame();
        PackedSceneTest::TearDown();
    }

    void LogIn(const proto::Message::SC_Login& reply = game_test::LoginReply()) {
        Account::Instance().OnLogin(reply);
    }

    // Enters the sample home as the client does and waits until its play screen is drawn.
    std::shared_ptr<UIScene> EnterHome() {
        server.Answer<proto::Message::CS_EnterScene>(records);
        SceneManager::Instance().EnterHome();
        EXPECT_TRUE(Until([] { return SceneManager::Instance().m_CurrentMapId == kHome; }));
        return Screen();
    }
    // The open play screen once its layout is bound, or null.
    std::shared_ptr<UIScene> Screen() {
        std::shared_ptr<UIScene> screen;
        const bool ready = Until([&] {
            screen = UIManager::Instance().GetWindow<UIScene>();
            return screen && screen->ready() && UIManager::Instance().isUIShow<UIScene>();
        });
        EXPECT_TRUE(ready) << "no play screen";
        return ready ? screen : nullptr;
    }
    static std::shared_ptr<Player> Self() { return BasePlayer::self(); }

    // A frame as the game manager runs it.
    static void Frame(int frames = 1) {
        const uint32_t ms = Launch::ToMilliseconds(kStep);
        for (int i = 0; i < frames; ++i) {
            testing_support::LauncherFrame(kStep);
            UIManager::Instance().Update(ms);
            CameraManager::Instance().Update(ms);
            SceneManager::Instance().Update(ms);
        }
    }
    static bool Until(const std::function<bool()>& done) {
        return testing_support::StepUntil(done, std::chrono::seconds(10), [] { Frame(); });
    }

    // The screen point at the middle of a child of a screen.
    glm::vec2 At(const UIWidget& screen, const char* path) const {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(screen.Find(path));
        EXPECT_NE(rect, nullptr) << path;
        return rect ? testing_support::ScreenCentre(*rect, uiCamera) : glm::vec2(-1.0f);
    }

    proto::Message::SC_EnterScene records;
    engine::Camera* uiCamera = nullptr;
};

}  // namespace play_screen_test
