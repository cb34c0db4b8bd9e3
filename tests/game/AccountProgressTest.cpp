/*
 * Exercises what Account does to level, experience, coins, energy and bunker countdowns after a
 * login. The fixture fills the level and bunker tables, then hands a login reply straight to
 * OnLogin, so the tests start with a built player and no login request of their own. A test sets
 * fields of the shared Account, calls an operation, and reads back the fields, the recorded
 * events, the log or the data of the opened dialog. Countdowns advance through TickSeconds, and
 * dialog buttons are pressed by calling the action stored in the window's data.
 */
#include <gtest/gtest.h>

#include "config/FortressConfig.h"
#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "game/CoinType.h"
#include "game/PlayerVO.h"
#include "support/game/GameNetTestSupport.h"
#include "ui/framework/UIAdvancedConfirmTip.h"
#include "ui/framework/UIConfirmTip.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;
using proto::Message;

class AccountProgressTest : public GameNetTest {
protected:
    AccountProgressTest() {
        // The skill points differ from row to row, so a wrong row shows up in the result. Level 7
        // and above have no row, which the tests use as the end of the table.
        PlayerExpConfig::Instance().Initialize(R"({"levels":[
            {"level":3,"exp":100,"skillpoint":1},{"level":4,"exp":150,"skillpoint":2},
            {"level":5,"exp":200,"skillpoint":5},{"level":6,"exp":50,"skillpoint":7}]})");
        // The time belongs to the series, not to a field: 106 and 107 are two floors that both
        // count down from 3. A field id outside this list has no series.
        FortressConfig::Instance().Initialize(R"({"fortresses":[
            {"id":1,"lefttime":3,"fortressscene":[{"fieldId":106,"floor":1},{"fieldId":107,"floor":2}]}]})");
    }
    void SetUp() override {
        GameNetTest::SetUp();
        account.OnLogin(LoginReply());
    }
    int points() const { return Account::self()->proto()->blueprintinfo().point(); }
    // Presses a button of the confirm dialog opened last: entry 2 is confirm, entry 3 cancel.
    template <class Window>
    static void Press(size_t entry) {
        // A failed ASSERT leaves this helper but not the calling test, which runs on with the
        // press not done.
        const auto window = UIManager::Instance().GetWindow<Window>();
        ASSERT_NE(window, nullptr);
        // The type of window depends on the template parameter, so the template keyword is
        // required before As.
        const auto* action = window->data()[entry].template As<UIManager::Action>();
        ASSERT_NE(action, nullptr);
        (*action)();
    }

    Account& account = Account::Instance();
};

// A gain is added first and then paid off row by row: level 3 with 90 + 130 = 220 pays 100,
// reaches level 4 and keeps 120, which is below the 150 of that row. Reaching the row exactly is
// enough, so 90 + 10 gives level 4 with 0 left.
TEST_F(AccountProgressTest, ExperienceRaisesTheLevelRowByRowAndStopsWhereTheTableEnds) {
    struct Case {
        const char* name;
        int level;
        int64_t exp;
        int64_t gain;
        int wantLevel;
        int64_t wantExp;
        int wantPoints;  // the skill points of the final level only
    };
    // Points are not summed over the levels passed: from 3 to 5 the result is the 5 of row 5, not
    // 2 + 5. Level 6 with 40 + 30 pays 50 and lands on level 7, where no row exists, so 20 stays
    // and the points are 0.
    const Case cases[] = {
        {"carry into the next level", 3, 90, 130, 4, 120, 2},
        {"exactly the row completes the level", 3, 90, 10, 4, 0, 2},
        {"two levels at once", 3, 0, 250, 5, 0, 5},
        {"past the last row the surplus stays", 6, 40, 30, 7, 20, 0},
        {"a level without a row gains no level", 9, 5, 7, 9, 12, 0},
        {"nothing gained", 3, 10, 0, 3, 10, 0},
        {"below the row", 4, 0, 149, 4, 149, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account.level = c.level;
        account.exp = c.exp;
        // Cleared so that points left by the previous case cannot pass for the result of this one.
        Account::self()->proto()->mutable_blueprintinfo()->set_point(0);
        EventRecorder expChanged(EventConst::PLAYER_EXP_CHANGE);
        EventRecorder levelChanged(EventConst::PLAYER_LEVEL_CHANGE);
        EventRecorder refreshed(EventConst::BLUEPRINTS_REFRESH);
        account.AddExp(c.gain);
        EXPECT_EQ(account.level, c.wantLevel);
        EXPECT_EQ(account.exp, c.wantExp);
        EXPECT_EQ(expChanged.count(), 1u);
        // The experience event comes once per call, even for a gain of 0. The other two come once
        // per call that raises the level, so two levels at once still count as one.
        const size_t upgrades = c.wantLevel > c.level ? 1 : 0;
        EXPECT_EQ(levelChanged.count(), upgrades);
        EXPECT_EQ(refreshed.count(), upgrades);
        EXPECT_EQ(points(), c.wantPoints);
    }
}

TEST_F(AccountProgressTest, TheExperienceCeilingIsTheRowOfTheCurrentLevel) {
    account.level = 4;
    EXPECT_EQ(account.maxExp(), 150);
    account.level = 9;
    EXPECT_EQ(account.maxExp(), 0);
}

// A plain sum would pass INT64_MAX, and signed overflow is undefined in C++, so the counter must
// stop at its maximum.
TEST_F(AccountProgressTest, ExperienceNearTheLimitOfItsCounterSaturates) {
    account.level = 9;  // no row, no level-up
    account.exp = INT64_MAX - 5;
    account.AddExp(100);
    EXPECT_EQ(account.exp, INT64_MAX);
}

// Each case starts from 50 coins and 60 energy. Coins may go below zero (50 - 75 = -25), and
// neither the exp kind nor the unlisted kind 7 changes coins, energy or experience, yet the
// refresh is still logged.
TEST_F(AccountProgressTest, CoinsAndEnergyChangeByKindAndTheWorldMapIsAlwaysRefreshed) {
    struct Case {
        int kind;
        int num;
        int64_t wantCoin;
        int wantEnergy;
    };
    const Case cases[] = {
        {static_cast<int>(CoinType::coin), 30, 80, 60},
        {static_cast<int>(CoinType::coin), -75, -25, 60},
        {static_cast<int>(CoinType::energy), 20, 50, 80},
        {static_cast<int>(CoinType::exp), 50, 50, 60},
        {7, 5, 50, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.num);
        account.coin = 50;
        account.SyncEnergy(60);
        const int64_t exp = account.exp;
        Log::Capture log;
        account.AddCoin(c.kind, c.num);
        EXPECT_EQ(account.coin, c.wantCoin);
        EXPECT_EQ(account.energy, c.wantEnergy);
        EXPECT_EQ(account.exp, exp);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "ui cmd:Refresh, window type:UIWorld"));
    }
}

// The price is 25: with 24 coins an error is logged and no dialog opens, with 30 the confirm
// leaves 5. Opening the dialog sends nothing; the request goes out after the confirm.
TEST_F(AccountProgressTest, TheRefillNeedsTheCoinsAndItsConfirmFillsEnergyForThem) {
    account.coin = 24;
    account.SyncEnergy(40);
    // Started here so that the stopped timer after the confirm is the work of the refill.
    account.StartEnergyTimer();
    {
        Log::Capture log;
        account.RefillEnergy();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "当前金币不够！"));
    }
    EXPECT_EQ(UIManager::Instance().GetWindow<UIConfirmTip>(), nullptr);

    account.coin = 30;
    account.RefillEnergy();
    const auto tip = UIManager::Instance().GetWindow<UIConfirmTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->data()[0].GetString(), "REFILL ENERGY");
    EXPECT_EQ(tip->data()[1].GetString(), "DO YOU WANNA REFILL ENERGY?");
    EXPECT_TRUE(tip->data()[3].IsNull());
    EXPECT_FALSE(tip->data()[4].GetBool());
    EXPECT_EQ(server.Requests<Message::CS_RefillEnergy>().size(), 0u);

    EventRecorder energy(AccountEvent::UPDATE_ENERGY);
    Press<UIConfirmTip>(2);
    EXPECT_EQ(account.energy, 100);
    EXPECT_EQ(account.coin, 5);
    EXPECT_FALSE(account.energyTimerRunning());
    EXPECT_EQ(energy.count(), 1u);
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_RefillEnergy>().size() == 1; }));
}

// The dialog opens in both cases, on either side of the price of 25; entry 8 tells whether buying
// is enabled, while entry 9 stays true.
TEST_F(AccountProgressTest, TheOutOfEnergyOfferSellsOnlyToThoseWhoCanPay) {
    TextConfig::Instance().Initialize(R"({"texts":[{"ID":"UI_WORLDMAP_JURNEY_BUY","VALUE_EN":"Buy"}]})");
    for (int coins : {24, 25}) {
        SCOPED_TRACE(coins);
        account.coin = coins;
        account.ShowShareTip();
        const auto tip = UIManager::Instance().GetWindow<UIAdvancedConfirmTip>();
        ASSERT_NE(tip, nullptr);
        const Args& data = tip->data();
        EXPECT_EQ(data[0].GetString(), "REFILL ENERGY");
        EXPECT_EQ(data[1].GetString(), "");
        EXPECT_FALSE(data[4].GetBool());
        EXPECT_EQ(data[5].GetString(), "tips/tip_share_bg");
        EXPECT_EQ(data[6].GetString(), "Buy(25 coins)");
        EXPECT_EQ(data[7].GetString(), "FREE ENERGY");
        EXPECT_EQ(data[8].GetBool(), coins > 24);
        EXPECT_TRUE(data[9].GetBool());
    }
    // The share has no social network to go to in this build; buying lowers energy to the ceiling.
    account.SyncEnergy(120);
    // The window is still the one opened with 25 coins. Sharing is pressed first, while energy is
    // 120, to show that it changes nothing before the purchase sets energy to 100 and spends all
    // 25 coins.
    Press<UIAdvancedConfirmTip>(3);
    EXPECT_EQ(account.energy, 120);
    Press<UIAdvancedConfirmTip>(2);
    EXPECT_EQ(account.energy, 100);
    EXPECT_EQ(account.coin, 0);
}

// --- Bunker countdowns ---

TEST_F(AccountProgressTest, AnElevatorCountdownStartsFromTheSeriesTimeAndEndsAtZero) {
    // The first tick reports the full 3 seconds and does not yet take one off, so a time of 3
    // needs four ticks and gives four events.
    EventRecorder shown(EventConst::SHOW_FORTRESS_LEFT_TIME);
    account.StartFortressCountDown(107, false);
    account.StartFortressCountDown(107, false);  // a second start before the first tick makes no second timer
    EXPECT_TRUE(account.fortressCountingDown(107));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        TickSeconds(1);
        seen.push_back(account.GetFortressLeftTime(107));
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(account.fortressCountingDown(107));
    ASSERT_EQ(shown.count(), 4u);
    EXPECT_EQ(shown.calls()[0][0].GetInt(), 107);
    // More ticks after the end must bring no event, which shows that the timer is gone and not
    // merely idle at 0.
    TickSeconds(3);
    EXPECT_EQ(shown.count(), 4u);
    EXPECT_EQ(account.GetFortressLeftTime(107), 0);

    // Read at 0 and gone, the bunker may be opened again.
    account.StartFortressCountDown(107, false);
    TickSeconds(1);
    EXPECT_EQ(account.GetFortressLeftTime(107), 3);
}

// Without a series there is no time to count, so field 999 gives one event and is finished. The
// second half logs in again while 106 is still running.
TEST_F(AccountProgressTest, AFieldOfNoSeriesEndsOnItsFirstTickAndAReloginEndsEveryCountdown) {
    EventRecorder shown(EventConst::SHOW_FORTRESS_LEFT_TIME);
    account.StartFortressCountDown(999, false);
    TickSeconds(2);
    EXPECT_EQ(shown.count(), 1u);
    EXPECT_FALSE(account.fortressCountingDown(999));

    account.StartFortressCountDown(106, false);
    TickSeconds(1);
    EXPECT_TRUE(account.fortressCountingDown(106));
    account.OnLogin(LoginReply());
    EXPECT_FALSE(account.fortressCountingDown(106));
    // Dropped after the login so that the count covers just the ticks that follow it.
    shown.Clear();
    TickSeconds(2);
    EXPECT_EQ(shown.count(), 0u);
    EXPECT_EQ(account.GetFortressLeftTime(106), 0);
}

}  // namespace
