/*
 * Checks the start-up flow of the game manager: Init opens the start window and listens for
 * login_success, that event ends the listening and may enter the world, and Relogin goes back to
 * the start window. The state lives in process-wide singletons and event tables, so the fixture
 * resets it before and after a test. A separate test covers how Launch turns frame seconds into
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastEvent.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "scene/CameraManager.h"
#include "scene/WorldManager.h"
#include "startup/FirstScene.h"
#include "startup/GameManager.h"
#include "startup/Launch.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIStart.h"

namespace {
class GameManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Forget();
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        engine::Application::SetStreamingAssetsPath(tempPath());
        FirstScene::BuildStage();
        // Registered after Forget, which clears the event handlers. The handler is static, so its
        // values go to a static list that has to be emptied for each test.
        BroadcastEvent::Register("event_loading_process", &GameManagerTest::OnProgress);
        progress().clear();
    }
    void TearDown() override {
        // Runs before the base TearDown, so the singletons are reset while the base fixture is
        // still set up.
        Forget();
        EngineTest::TearDown();
    }
    static void Forget() {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        Ticker::Clear();
        Timer::ResetDelayTimer();
    }
    static std::vector<float>& progress() {
        static std::vector<float> values;
        return values;
    }
    static void OnProgress(const Args& args) { progress().push_back(args[0].GetFloat()); }

    static GameManager& game() { return GameManager::Instance(); }
    // The frame as Launch drives it.
    static void Frame() {
        engine::Runtime::Step(0.016f);
        Ticker::Tick(16);
        game().Update(16);
    }
};
}  // namespace

TEST_F(GameManagerTest, InitStartsTheManagersAndOpensTheStartWindow) {
    game().Init();
    EXPECT_FALSE(game().IsLogedIn);
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIStart>());
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 1u);
    ASSERT_NE(CameraManager::Instance().camera(), nullptr);
    EXPECT_NE(CameraManager::Instance().fsm(), nullptr);
    EXPECT_NE(game().supportService(), nullptr);
    Frame();
    Frame();
}

TEST_F(GameManagerTest, LoginSuccessEntersTheWorldOnlyForAReturningPlayer) {
    game().Init();
    // The argument tells a returning player, true, from a new one. With false the login counts but
    // the world is not entered, and the handler is removed.
    BroadcastEvent::Dispatch("login_success", Args{false});
    EXPECT_TRUE(game().IsLogedIn);
    EXPECT_EQ(WorldManager::Instance().enterWorldCount(), 0);
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 0u);

    game().Relogin();
    BroadcastEvent::Dispatch("login_success", Args{true});
    // The first event removed the handler, so this one finds none and the count stays 1.
    BroadcastEvent::Dispatch("login_success", Args{true});
    EXPECT_EQ(WorldManager::Instance().enterWorldCount(), 1) << "one login enters the world map once";
}

TEST_F(GameManagerTest, ReloginReopensTheStartWindowFullAndKeepsOneRegistration) {
    game().Init();
    BroadcastEvent::Dispatch("login_success", Args{false});
    game().Relogin();
    EXPECT_FALSE(game().IsLogedIn);
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIStart>());
    EXPECT_EQ(progress(), std::vector<float>{1.0f});
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 1u);

    // Rejected again before any login went through.
    game().Relogin();
    // A second Relogin with the registration still in place must not add another, or one login
    // would enter the world twice.
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 1u);
    BroadcastEvent::Dispatch("login_success", Args{true});
    EXPECT_EQ(WorldManager::Instance().enterWorldCount(), 1);
}

TEST_F(GameManagerTest, BackKeyAsksToQuitOnAndroidOnly) {
    game().Init();
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    Frame();
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIConfirmTip>()) << "no Back key on Linux";
    // The key is released and a frame run so that the next press counts as a new one.
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frame();

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    Frame();
    ASSERT_TRUE(UIManager::Instance().isUIShow<UIConfirmTip>());
    auto dialog = UIManager::Instance().GetWindow<UIConfirmTip>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->titleText(), nullptr);
    EXPECT_EQ(dialog->titleText()->text(), "NOTICE");
    EXPECT_EQ(dialog->messageText()->text(), "Are you sure you want to quit the game?");
    EXPECT_FALSE(engine::Application::quitRequested());
    // Opening the dialog does not quit; the request is made by the confirmation.
    dialog->OnConfirm();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(Launch, FrameTimeTruncatesToWholeMilliseconds) {
    struct Case {
        float seconds;
        uint32_t ms;
    };
    // The fraction is cut, not rounded: 0.0169 s is 16.9 ms and gives 16. A negative time gives 0
    // and does not wrap round to a huge unsigned value.
    for (const Case c :
         {Case{0.0169f, 16}, Case{0.0009f, 0}, Case{0.0f, 0}, Case{-1.0f, 0}, Case{1.5f, 1500}})
        EXPECT_EQ(Launch::ToMilliseconds(c.seconds), c.ms) << c.seconds;
}
