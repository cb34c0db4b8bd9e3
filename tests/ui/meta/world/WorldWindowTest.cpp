/*
 * Drives the world map window and the field huds the way a player and the game's events would.
 * Tests open the map with EnterWorldMap(), then change the account, dispatch a broadcast or tap a
 * button, and read the texts, visibility and open windows that result. The account, the UI manager
 * and the broadcasts are shared singletons, so a change made through one of them must reach the
 * window without the test calling it directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/FortressConfig.h"
#include "config/TextConfig.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "game/PlayerVO.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/FriendLogic.h"
#include "support/FakeSdks.h"
#include "support/ui/WorldScreensTest.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/framework/UIWindowType.h"
#include "ui/gameplay/UIBluePrints.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIStore.h"
#include "ui/meta/UIWorldHud.h"

namespace {

using world_screens_test::WorldScreensTest;

class WorldWindowTest : public WorldScreensTest {
protected:
    // The events carry no values, so the account has to be filled in before they are dispatched.
    // Energy and recovery time have separate events, and both are sent so that the bar and the
    // countdown belong to the same case.
    static void Redraw(int energy, int fullEnergy, int recoverySeconds) {
        Account& account = Account::Instance();
        account.energy = energy;
        account.fullEnergy = fullEnergy;
        account.currentEneryTime = recoverySeconds;
        BroadcastEvent::Dispatch(AccountEvent::UPDATE_ENERGY, Args{});
        BroadcastEvent::Dispatch(AccountEvent::UPDATE_RECOVER_ENERGY_TIME, Args{});
    }
};

TEST_F(WorldWindowTest, EnergyBarCountdownAndCoinsFollowTheAccount) {
    const auto window = EnterWorldMap();
    ASSERT_TRUE(window);
    EXPECT_EQ(TextOf(*window, "panel_top/txt_energy_num"), "100/100") << "drawn when the map opens";

    struct Case {
        int energy, full, seconds;
        const char* number;
        float barX;
        const char* countdown;
        bool counting;
    };
    // The seconds become minutes and seconds: 125 = 2 × 60 + 5 gives "02:05", and 307 = 5 × 60 + 7
    // gives "05:07".
    const std::vector<Case> cases{
        {37, 100, 125, "37/100", 0.37f, "02:05", true},
        {120, 150, 307, "120/150", 1.2f, "05:07", true},  // the bar divides by 100, not by the full energy
        {40, 100, 720, "40/100", 0.4f, "12:00", true},    // two digits for the minutes, never "012:00"
        {100, 100, 59, "100/100", 1.0f, "00:59", false},  // full: hidden, but still written
    };
    const auto* bar = window->Find("panel_top/img_process");
    const auto* countdown = Part<engine::ui::Text>(*window, "panel_top/txt_time");
    // Both are dereferenced in every case below, so a missing node has to end the test here.
    ASSERT_TRUE(bar && countdown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Redraw(c.energy, c.full, c.seconds);
        EXPECT_EQ(TextOf(*window, "panel_top/txt_energy_num"), c.number);
        EXPECT_FLOAT_EQ(bar->localScale().x, c.barX);
        // The bar is stretched along x alone; its height stays as it was.
        EXPECT_FLOAT_EQ(bar->localScale().y, 1.0f);
        EXPECT_EQ(countdown->text(), c.countdown);
        EXPECT_EQ(countdown->enabled(), c.counting);
    }

    // Unlike Redraw(), this dispatches nothing itself: the new number must follow from AddCoin
    // alone.
    Account::Instance().AddCoin(1, 7);
    Frame();
    EXPECT_EQ(TextOf(*window, "panel_top/txt_coin"), "57") << "every coin change refreshes the window";
}

TEST_F(WorldWindowTest, TheBannerInvitesUntilASharedPostAndTheChatButtonShowsTheNewestLine) {
    // The share value is kept outside the window, so it is set before the map opens; otherwise the
    // banner could depend on what an earlier run left there.
    Util::SetInt(EH::FriendLogic::kShareWallKey, 0);
    const auto window = EnterWorldMap();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Shown(*window, "panel_bottom/img_breath"));
    EXPECT_EQ(TextOf(*window, "panel_bottom/img_breath/txt_breath"),
              TextConfig::GetLanguangeString("INVITE_FOR_FREE_ENERGY", "SHARE_FOR_FREE_ENERGY"));
    BroadcastEvent::Dispatch(EventConst::FACEBOOK_SHARE_SUCCESS, Args{});
    EXPECT_FALSE(Shown(*window, "panel_bottom/img_breath"));

    auto line = std::make_shared<ChatMessage>();
    // The name carries markup on purpose: the button must show the tags as plain characters, which
    // is why rich text is checked to be off.
    line->senderName = "<b>Ann</b>";
    line->content = "over here";
    BroadcastEvent::Dispatch(ChatManager::WORLD_CHANNEL, Args{Arg(line)});
    const auto* chat = Part<engine::ui::Text>(*window, "panel_bottom/btn_chat/txt_chat");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->text(), "<b>Ann</b>:over here");
    EXPECT_FALSE(chat->supportRichText());
    // No argument, one of another type and a null one: each must leave the last good line in
    // place.
    for (const Args& odd : {Args{}, Args{"not a record"}, Args{nullptr}})
        BroadcastEvent::Dispatch(ChatManager::WORLD_CHANNEL, odd);
    EXPECT_EQ(chat->text(), "<b>Ann</b>:over here");
}

TEST_F(WorldWindowTest, ButtonsOpenTheirScreensAndTheWindowComesBack) {
    struct Case {
        const char* button;
        const UIWindowType& type;
        UILayer layer;
    };
    // Two buttons lead to the store, and the settings open on the Sub layer while the other
    // screens take the Main layer, so each case names the layer to look at.
    const std::vector<Case> cases{
        {"panel_bottom/btn_friend", UIWindowType::Of<UIFriend>(), UILayer::Main},
        {"panel_bottom/btn_mail", UIWindowType::Of<UIMail>(), UILayer::Main},
        {"panel_bottom/btn_store", UIWindowType::Of<UIStore>(), UILayer::Main},
        {"panel_top/btn_icon", UIWindowType::Of<UIStore>(), UILayer::Main},
        {"panel_bottom/btn_blueprints", UIWindowType::Of<UIBluePrints>(), UILayer::Main},
        {"panel_bottom/btn_inventory", UIWindowType::Of<UIInventory>(), UILayer::Main},
        {"panel_top/btn_setting", UIWindowType::Of<UISettings>(), UILayer::Sub},
    };
    // Not const, because the handle is fetched again after every screen that closes.
    auto window = EnterWorldMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(window);
        Tap(At(*window, c.button));
        const UIWindowType* open = UIManager::Instance().layerWindow(c.layer);
        ASSERT_NE(open, nullptr);
        EXPECT_TRUE(*open == c.type) << open->name();
        // The screens are opened without any data.
        EXPECT_EQ(UIManager::Instance().currentWindow()->data(), Args{});
        // Closing the screen should bring the world window back; the next button is looked up in
        // the window found after that, not in the old one.
        UIManager::Instance().Do(c.type, UICmd::Close, Args{});
        window = Ready<UIWorld>();
    }
    // Neither of these does anything.
    for (const char* idle : {"panel_bottom/btn_second_fort", "panel_bottom/btn_shot"}) {
        Tap(At(*window, idle));
        EXPECT_TRUE(UIManager::Instance().isUIShow<UIWorld>());
        // A tap that opened a window on the Sub layer would leave UIWorld showing, so that layer
        // is checked as well.
        EXPECT_EQ(UIManager::Instance().layerWindow(UILayer::Sub), nullptr);
    }
}

TEST_F(WorldWindowTest, RefillAsksOnlyBelowFullEnergyAndSupportGetsThePlayer) {
    // Records the calls to the support SDK, so that the last tap can be compared as text.
    testing_support::FakeSdks sdks;
    const auto window = EnterWorldMap();
    ASSERT_TRUE(window);
    {
        // The energy is full on entering the map, so this tap only writes a line saying that there
        // is enough. The block ends the capture before the next step.
        engine::Log::Capture log;
        Tap(At(*window, "panel_top/btn_refill"));
        EXPECT_TRUE(log.Contains("不用点，体力够"));
        EXPECT_FALSE(UIManager::Instance().isUIShow<UIConfirmTip>());
    }
    // Set without an event: the button has to look at the account when it is tapped, not at what
    // the window last drew.
    Account::Instance().energy = 40;
    Tap(At(*window, "panel_top/btn_refill"));
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIConfirmTip>()) << "the refill's confirm dialog";
    // The dialog is closed and a frame is run before the next tap, so that the tap meets the world
    // window again.
    UIManager::Instance().Do<UIConfirmTip>(UICmd::Close);
    Frame();

    Tap(At(*window, "panel_top/btn_elva"));
    const std::string url = GameConst::HttpServerUrl();
    const std::string player = Account::self()->name() + "|" + std::to_string(Account::self()->uuid());
    ASSERT_FALSE(sdks.support->calls().empty());
    // The player goes out as "name|uuid", and the server's url appears twice: as an argument of
    // its own and as the tag in the metadata.
    EXPECT_EQ(sdks.support->calls().back(),
              "ShowOperations " + player + "|" + url + "||1 elva-custom-metadata{elva-tags=" + url + "}");
}

// The bunker countdown on a field's hud: shown while seconds are left, redrawn each second for its own field.
TEST_F(WorldWindowTest, AHudShowsItsBunkersCountdownAndIgnoresOtherFields) {
    ASSERT_TRUE(EnterWorldMap());
    // A bunker is identified here by the field of its entrance, the same id that the hud and the
    // countdown use.
    const int bunker = FortressConfig::Instance().GetEntranceByBunkerSeriesId(1);
    Account::Instance().StartFortressCountDown(bunker, false);
    ASSERT_TRUE(Until([&] { return Account::Instance().GetFortressLeftTime(bunker) > 0; }));
    const int seconds = Account::Instance().GetFortressLeftTime(bunker);
    // Created in the hide state, yet the countdown is expected to show: it depends on the seconds
    // left and not on that state.
    const auto bunkerHud =
        UIWidget::Create<UIWorldHud>(UIWorldHud::kPath, WorldHubState::WORLDHUBHIDE, bunker);
    const auto fieldHud = UIWidget::Create<UIWorldHud>(UIWorldHud::kPath, WorldHubState::WORLDHUBHIDE, 102);
    ASSERT_TRUE(Until([&] { return bunkerHud->ready() && fieldHud->ready(); }));
    EXPECT_TRUE(Shown(*bunkerHud, "fortress"));
    EXPECT_EQ(TextOf(*bunkerHud, "fortress/time"), TimeUtil::ConvertToProduceTime(seconds));
    EXPECT_FALSE(Shown(*fieldHud, "fortress"));

    // A second of the countdown.
    ASSERT_TRUE(Until([&] { return Account::Instance().GetFortressLeftTime(bunker) < seconds; }));
    // Reads the time left again instead of expecting seconds - 1, since more than one second may
    // have passed while waiting.
    EXPECT_EQ(TextOf(*bunkerHud, "fortress/time"),
              TimeUtil::ConvertToProduceTime(Account::Instance().GetFortressLeftTime(bunker)));
    const std::string before = TextOf(*fieldHud, "fortress/time");
    // The first event names the bunker's field and the second carries no field id at all; the hud
    // of field 102 must ignore both.
    BroadcastEvent::Dispatch(EventConst::SHOW_FORTRESS_LEFT_TIME, Args{bunker});
    BroadcastEvent::Dispatch(EventConst::SHOW_FORTRESS_LEFT_TIME, Args{"not a field"});
    EXPECT_FALSE(Shown(*fieldHud, "fortress"));
    EXPECT_EQ(TextOf(*fieldHud, "fortress/time"), before);
    // These huds were created by the test and not opened through the UI manager, so the test
    // destroys them itself.
    bunkerHud->Destroy();
    fieldHud->Destroy();
}

}  // namespace
