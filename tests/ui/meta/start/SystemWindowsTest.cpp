/*
 * Opens the loading, settings and console windows on their sample layouts and works them with taps
 * at screen positions, not by calling their handlers. SetUp clears the process-wide state, points
 * the client at a local server and starts the scene; OpenReady then brings up a window, and Press
 * and Shown address its children by path. The tests compare what a window shows with the shared
 * singletons, PlayerPrefs and the messages the server received. Several also count handlers, so
 * that a closed window is known to have stopped listening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/SettingManager.h"
#include "framework/ShowFpsInfo.h"
#include "framework/SingletonRegistry.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/PointerGestures.h"
#include "support/game/GameTestSupport.h"
#include "ui/framework/UITestBase.h"
#include "ui/meta/UIGM.h"
#include "ui/meta/UILoading.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIStart.h"

namespace {

using proto::Message;

// The first scene with the three windows' sample layouts packed, a game server on loopback, and a player's
// finger on the windows' children.
class SystemWindowsTest : public UITestBase, protected testing_support::PointerGestures<SystemWindowsTest> {
    // The gesture helper is a base that takes this class as its template argument; friendship lets
    // it reach the protected members here.
    friend class testing_support::PointerGestures<SystemWindowsTest>;

protected:
    // Singletons, broadcast handlers and HTTP requests outlive a single test, so they are cleared
    // before anything is set up. The server URL is set after that reset, and the layouts are added
    // before Start() so that the scene starts with them packed.
    void SetUp() override {
        UITestBase::SetUp();
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        platform::HttpClient::Shared().CancelAll();
        GameConst::SetHttpServerUrl(server.url());
        ShowFpsInfo::m_show = false;
        for (const char* layout :
             {"ui/window/uiloading.prefab", "ui/window/uisettings.prefab", "ui/window/uigm.prefab"})
            AddSampleLayout(layout);
        Start();
    }
    // Requests are cancelled before the singletons are reset, so that none is left running for
    // objects about to go. The base fixture goes last, since it was set up first.
    void TearDown() override {
        platform::HttpClient::Shared().CancelAll();
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        ShowFpsInfo::m_show = false;
        UITestBase::TearDown();
    }
    using UITestBase::Frame;

    // Sends the open command and steps frames until the window exists and reports ready, as
    // opening is not finished when the command returns. A timeout is recorded as a non-fatal
    // failure, so callers check the pointer before using it.
    template <class W>
    std::shared_ptr<W> OpenReady() {
        ui().Do<W>(UICmd::Open, Args{});
        std::shared_ptr<W> window;
        EXPECT_TRUE(FramesUntil([&] {
            window = ui().GetWindow<W>();
            return window && window->ready();
        }));
        return window;
    }
    // Taps the centre of the child as the UI camera sees it, so the press passes through the same
    // input path as a finger. A missing child and one without a RectTransform both end as a null
    // cast and fail with the path in the message.
    void Press(const UIWidget& window, const char* path) {
        const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(window.Find(path));
        ASSERT_NE(rect, nullptr) << path;
        Tap(testing_support::ScreenCentre(*rect, uiCamera));
    }
    // False for a missing child too, and for one whose parent is switched off even if it is active
    // itself.
    static bool Shown(const UIWidget& window, const char* path) {
        const engine::Transform* node = window.Find(path);
        return node && node->gameObject().activeInHierarchy();
    }

    testing_support::FakeGameServer server;
};

// Unlike the start window, this one keeps fractions: a third shows as "33.33333%", seven
// significant digits.
TEST_F(SystemWindowsTest, TheLoadingBarWritesItsShareWithFractionsAndNoMetersWithoutAPlayer) {
    const auto loading = OpenReady<UILoading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->hungryText(), nullptr);
    EXPECT_EQ(loading->hungryText()->text(), "") << "no player, no meters";
    EXPECT_EQ(loading->thirstText()->text(), "");
    struct Case {
        float share;
        const char* text;
    };
    for (const Case c : {Case{1.0f, "100%"}, Case{0.25f, "25%"}, Case{1.0f / 3.0f, "33.33333%"},
                         Case{0.5f, "50%"}, Case{0.0f, "0%"}}) {
        BroadcastEvent::Dispatch("event_loading_process", Args{c.share});
        EXPECT_EQ(loading->processText()->text(), c.text) << c.share;
        EXPECT_FLOAT_EQ(loading->processBar()->transform().localScale().x, c.share);
    }
    // The last valid share was 0, so an unchanged "0%" shows that the text was dropped.
    BroadcastEvent::Dispatch("event_loading_process", Args{std::string("most")});
    EXPECT_EQ(loading->processText()->text(), "0%") << "a share that is no number is dropped";
    EXPECT_EQ(BroadcastEvent::HandlerCount("event_loading_process"), 1u);
    ui().Do<UILoading>(UICmd::Close);
    Frame(2);
    EXPECT_FALSE(ui().isUIShow<UILoading>());
    EXPECT_EQ(BroadcastEvent::HandlerCount("event_loading_process"), 0u) << "a let-go window listens no more";
}

TEST_F(SystemWindowsTest, TheLoadingWindowShowsThePlayersHungerAndThirstWhenItOpens) {
    // The login is handed straight to the account, without the server, and before the window
    // opens, because the meters are filled on opening.
    Message::SC_Login login = game_test::LoginReply();
    login.mutable_player()->set_hunger(42);
    login.mutable_player()->set_thirst(7);
    Account::Instance().OnLogin(login);
    const auto loading = OpenReady<UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->hungryText()->text(), "42");
    EXPECT_EQ(loading->thirstText()->text(), "7");
}

// A toggle changes the setting at once but leaves it pending. Confirm writes it to PlayerPrefs,
// while cancel and close put the old value back.
TEST_F(SystemWindowsTest, SettingsSwitchAtOnceAndAreStoredOnlyOnConfirm) {
    SettingManager& settings = SettingManager::Instance();
    settings.Init();
    ASSERT_TRUE(settings.music());
    ASSERT_TRUE(settings.sound());
    auto dialog = OpenReady<UISettings>();
    ASSERT_NE(dialog, nullptr);
    // Both buttons stay disabled while nothing is pending, so their state doubles as a sign of
    // unsaved changes throughout this test.
    EXPECT_FALSE(dialog->cancelButton()->interactable());
    EXPECT_FALSE(dialog->confirmButton()->interactable());

    // Music off, then cancel: on again and nothing left to store.
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/toggle_music"));
    EXPECT_FALSE(settings.music());
    EXPECT_FALSE(Shown(*dialog, "panel/toggle_music/on/bg"));
    EXPECT_TRUE(Shown(*dialog, "panel/toggle_music/off/bg"));
    EXPECT_TRUE(dialog->cancelButton()->interactable());
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/btn_cancel"));
    EXPECT_TRUE(settings.music());
    EXPECT_TRUE(Shown(*dialog, "panel/toggle_music/on/bg"));
    EXPECT_FALSE(dialog->cancelButton()->interactable());
    EXPECT_FALSE(dialog->confirmButton()->interactable());

    // Sound off, then confirm: stored as 0.
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/toggle_sound"));
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/btn_confirm"));
    EXPECT_FALSE(settings.sound());
    // Tells a stored 0 apart from a key that was never written.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("setting_sound"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_sound"), 0);
    EXPECT_FALSE(dialog->cancelButton()->interactable());
    EXPECT_FALSE(dialog->confirmButton()->interactable());

    // The frame-rate overlay, twice.
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/showFPS"));
    EXPECT_TRUE(ShowFpsInfo::m_show);
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/showFPS"));
    EXPECT_FALSE(ShowFpsInfo::m_show);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("showFPS")) << "the overlay switch is not stored";

    // Music off, then the close button: the pending change goes with the dialog.
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/toggle_music"));
    EXPECT_FALSE(settings.music());
    ASSERT_NO_FATAL_FAILURE(Press(*dialog, "panel/top/btn_close"));
    Frame();
    EXPECT_FALSE(ui().isUIShow<UISettings>());
    EXPECT_TRUE(settings.music());
    EXPECT_FALSE(settings.isDirty());
    // The default of 1 makes a missing key fail here, so the 0 can only come from the store.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("setting_sound", 1), 0) << "the confirmed change stays";
}

TEST_F(SystemWindowsTest, TheConsoleSendsItsLineAndAnyAnswerReturnsToTheStartWindow) {
    Message::SC_Gm answer;
    // A code other than 0, to show that the return to the start window does not depend on the
    // answer's code.
    answer.set_code(7);
    server.Answer<Message::CS_Gm_Add>(answer);
    auto console = OpenReady<UIGM>();
    ASSERT_NE(console, nullptr);
    const uint32_t gmId = MessageUtil::ToID<Message::SC_Gm>();
    EXPECT_EQ(GameServer::Instance().handlerCount(gmId), 1u);

    ASSERT_NO_FATAL_FAILURE(Press(*console, "panel/btn_send"));
    // The frames give a wrongly sent line time to leave the client, and the wait below gives it
    // time to arrive. It must time out.
    Frame(10);
    EXPECT_FALSE(server.WaitForPosts(1, std::chrono::milliseconds(200))) << "an empty line sends nothing";

    // The tap puts the focus on the field; injected text goes to the input that has it.
    ASSERT_NO_FATAL_FAILURE(Press(*console, "panel/InputField"));
    engine::Input::InjectText("add 100001 5");
    Frame();
    ASSERT_EQ(console->input()->text(), "add 100001 5");
    ASSERT_NO_FATAL_FAILURE(Press(*console, "panel/btn_send"));
    // The answer travels over real HTTP, so frames are stepped until the start window shows, for
    // up to 10 s.
    ASSERT_TRUE(testing_support::StepUntil([] { return UIManager::Instance().isUIShow<UIStart>(); },
                                           std::chrono::seconds(10), [] { Frame(); }));
    const auto sent = server.Requests<Message::CS_Gm_Add>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keyword(), "add 100001 5");
    EXPECT_FALSE(ui().isUIShow<UIGM>());
    EXPECT_EQ(GameServer::Instance().handlerCount(gmId), 0u) << "a closed console hears no answer";
}

TEST_F(SystemWindowsTest, AClosedConsoleIgnoresALateAnswer) {
    auto console = OpenReady<UIGM>();
    ASSERT_NE(console, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(*console, "panel/btn_close"));
    Frame();
    EXPECT_FALSE(ui().isUIShow<UIGM>());
    EXPECT_EQ(GameServer::Instance().handlerCount(MessageUtil::ToID<Message::SC_Gm>()), 0u);
    // The answer is built by hand and passed straight to the client's receiving end, which places
    // its arrival after the close without relying on network timing.
    testing_support::FakeGameServer::Reply late;
    late.Add(Message::SC_Gm());
    GameServer::Instance().DataRecived(late.batch());
    Frame(3);
    EXPECT_FALSE(ui().isUIShow<UIStart>()) << "no relogin from a console that is gone";
}

}  // namespace
