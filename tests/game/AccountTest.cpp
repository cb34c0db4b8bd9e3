/*
 * Checks what a login sets up in Account and what keeps running afterwards: the player, the bags,
 * the stored guid, the heartbeat, energy recovery, chat, push and bunkers. Tests about the reply
 * call OnLogin directly, while those about the request or the registered handlers go through Login
 * and the test server. Timers are driven by TickSeconds, and StepUntil waits for network traffic
 * to arrive. Results are read from Account, the managers it fills, recorded events and the log.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/EventConst.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "game/InventoryManager.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "scene/SceneManager.h"
#include "scene/WalkType.h"
#include "scene/WorldManager.h"
#include "sdk/SDKManager.h"
#include "sdk/SupportService.h"
#include "startup/GameManager.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;
using proto::Message;

class AccountTest : public GameNetTest {
protected:
    Account& account = Account::Instance();

    // Counts every mail request the server has received so far, so a test that has already sent
    // some must compare with an earlier count.
    size_t MailSyncs() const { return server.Requests<Message::CS_Mail_Sync>().size(); }
    static bool MailBadge() { return WorldManager::Instance().redSpotMgr.GetRedSpot("mail")->IsActive(); }
};

// Of the three values tried, 1 alone means a new player; 0 and 2 both count as returning. The flag
// carried by LOGIN_SUCCESS is the reverse of isNew.
TEST_F(AccountTest, AReturningPlayerStaysOffTheHomeRoadAndTravelIsTakenFromTheReply) {
    struct Case {
        int isNew;
        int moveType;
        bool entersHome;
    };
    for (const Case& c : {Case{2, 0, false}, Case{0, 2, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(c.isNew * 10 + c.moveType);
        // Gives each case fresh singletons. The item and game tables are loaded again afterwards,
        // before the login that builds a player and bags from them.
        SingletonRegistry::ResetAll();
        LoadItemTables();
        LoadGameTables();
        EventRecorder success(AccountEvent::LOGIN_SUCCESS);
        auto reply = LoginReply();
        reply.set_isnew(c.isNew);
        reply.set_movetype(c.moveType);
        reply.set_tomapid(107);
        reply.set_reachtime(5000);
        reply.set_maxenergy(120);
        Account::Instance().OnLogin(reply);
        // Fetched after the reset, because the fixture's account reference was bound before it.
        Account& a = Account::Instance();

        ASSERT_EQ(success.count(), 1u);
        EXPECT_EQ(success.calls()[0][0].GetBool(), !c.entersHome);
        EXPECT_EQ(a.isNew, c.entersHome);
        EXPECT_EQ(SceneManager::Instance().isFromStart, !c.entersHome);  // the home entry clears it
        EXPECT_EQ(SceneManager::Instance().field() != nullptr, c.entersHome);
        // The reply's maxenergy sets the level at which energy counts as full, here 120; the hard
        // cap of 150 is a separate value.
        EXPECT_EQ(a.fullEnergy, 120);
        EXPECT_EQ(a.maxEnergy, 150);
        EXPECT_EQ(a.currentEneryTime, 120);
        EXPECT_EQ(a.recoverEneryTime, 300);
        // With move type 0 the travel fields of the reply are ignored: map 107 and time 5000 were
        // sent, yet the player stays on map 100 with a reach time of 0.
        if (c.moveType == 0) {
            EXPECT_EQ(a.moveType, WalkType::STAY);
            EXPECT_EQ(a.toMapId, 100);
            EXPECT_EQ(a.reachTime, 0);
            EXPECT_FALSE(WorldManager::Instance().moveTimerRunning());
        } else {
            EXPECT_EQ(a.moveType, WalkType::RUN);
            EXPECT_EQ(a.toMapId, 107);
            EXPECT_EQ(a.reachTime, 5000);
            EXPECT_TRUE(WorldManager::Instance().moveTimerRunning());
        }
    }
}

// Calls OnLogin with filled bags and checks that each item ends up where the inventory can count
// it.
TEST_F(AccountTest, TheLoginReplyBuildsThePlayerAndTheBags) {
    auto reply = LoginReply();
    reply.mutable_player()->set_id(3);  // the local player always uses row 10000
    Fill(reply.mutable_player()->mutable_equips(), kEquipsUuid, kEquipBag, {{4, kAxe, 9}});
    Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag, {{0, kWood, 3}});
    Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag, {{2, kStone, 4}});
    account.OnLogin(reply);

    const auto self = Account::self();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->id(), 10000);
    EXPECT_EQ(self->uuid(), kPlayerUuid);
    EXPECT_EQ(self->name(), "Ada");
    EXPECT_EQ(self->attack(), 8);
    EXPECT_EQ(account.guid, 4242);
    EXPECT_EQ(account.coin, 50);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), 3);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kStone), 4);
    EXPECT_EQ(InventoryManager::Instance().equips(), self->equips());
    EXPECT_TRUE(account.heartBeatRunning());
    EXPECT_FALSE(account.energyTimerRunning());  // energy is full
    // The guid is on disk at once.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("guid"), "4242");
}

// A missing player record still yields a player built from row 10000, and missing pockets yield a
// bag with capacity 0. In the backpack the unknown item and the wood in slot 9 are left out, while
// the stone in slot 1 keeps its count of 2. The event, the heartbeat and the stored guid follow as
// usual.
TEST_F(AccountTest, AReplyWithMissingRecordsOrUnknownItemsLogsAndLosesNothingElse) {
    auto reply = LoginReply();
    reply.clear_player();
    reply.clear_pockets();
    Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag,
         {{0, 777777, 1}, {1, kStone, 2}, {9, kWood, 1}});
    EventRecorder success(AccountEvent::LOGIN_SUCCESS);
    Log::Capture log;
    account.OnLogin(reply);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "login reply without a player record"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "proto is null, create BagVO failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "proto is null, create EquipsVo failed"));
    EXPECT_EQ(success.count(), 1u);
    ASSERT_NE(Account::self(), nullptr);
    EXPECT_EQ(Account::self()->id(), 10000);
    EXPECT_EQ(Account::self()->defense(), 2);
    const InventoryManager& inventory = InventoryManager::Instance();
    EXPECT_EQ(inventory.pockets()->capacity(), 0);
    EXPECT_FALSE(inventory.pockets()->hasSlot());
    EXPECT_EQ(inventory.backpack()->Find(0), nullptr);
    EXPECT_EQ(inventory.backpack()->Find(1)->count(), 2);
    EXPECT_EQ(inventory.GetCount(kWood), 0);
    EXPECT_TRUE(account.heartBeatRunning());
    EXPECT_EQ(engine::PlayerPrefs::GetString("guid"), "4242");
}

// The second login must replace the player object but not add to the handlers or timers. A doubled
// reply handler would raise the event again for the second reply and bring the count to 3.
TEST_F(AccountTest, LoggingInTwiceKeepsOneHandlerOnePlayerAndOneHeartbeat) {
    server.Answer<Message::CS_Login>(LoginReply());
    EventRecorder success(AccountEvent::LOGIN_SUCCESS);
    account.Login();
    ASSERT_TRUE(StepUntil([&] { return success.count() == 1; }));
    const auto first = Account::self();
    account.Login();
    ASSERT_TRUE(StepUntil([&] { return success.count() == 2; }));
    // One more frame gives a late duplicate event the chance to show before the count is checked.
    StepFrame();
    EXPECT_EQ(success.count(), 2u);
    EXPECT_NE(Account::self(), first);
    EXPECT_EQ(GameServer::Instance().handlerCount(MessageUtil::ToID<Message::SC_Login>()), 1u);
    EXPECT_EQ(GameServer::Instance().handlerCount(MessageUtil::ToID<Message::SC_Mail_Sync>()), 1u);

    const size_t before = MailSyncs();
    TickSeconds(10);
    ASSERT_TRUE(StepUntil([&] { return MailSyncs() == before + 1; }));
    // Past the tenth second, a second heartbeat timer would have added a request of its own; the
    // count must still be one higher.
    TickSeconds(1);
    StepFrame();
    EXPECT_EQ(MailSyncs(), before + 1);
}

// Five of the ten seconds have passed when the relogin stops the heartbeat. If they were kept, the
// next request would come 5 seconds after the new login; nine seconds without one show that
// counting starts over. The 30 seconds in between must send nothing either.
TEST_F(AccountTest, AReloginStopsTheHeartbeatAndTheNextLoginStartsIt) {
    account.OnLogin(LoginReply());
    TickSeconds(5);
    GameManager::Instance().Relogin();
    EXPECT_FALSE(account.heartBeatRunning());
    TickSeconds(30);
    account.OnLogin(LoginReply());
    EXPECT_TRUE(account.heartBeatRunning());
    TickSeconds(9);
    StepFrame();
    EXPECT_EQ(MailSyncs(), 0u);
    TickSeconds(1);  // a full period after the new login
    ASSERT_TRUE(StepUntil([&] { return MailSyncs() == 1; }));
}

// The badge follows the unread count in both directions, on for 3, off for 0 and on again for 1.
TEST_F(AccountTest, TheHeartbeatReplySetsTheMailBadge) {
    Message::SC_Mail_Sync sync;
    account.Login();  // registers the reply handlers
    account.OnLogin(LoginReply());
    for (int unread : {3, 0, 1}) {
        sync.set_unreadmailcount(unread);
        sync.set_code(unread == 1 ? 5 : 0);  // the code does not matter here
        Deliver(sync);
        EXPECT_EQ(MailBadge(), unread > 0) << unread;
    }
}

TEST_F(AccountTest, TheStoredGuidIsPresentedOnlyWhenItIsANumber) {
    struct Case {
        const char* stored;
        const char* sent;
    };
    for (const Case& c : {Case{"4242", "4242"}, Case{"12ab", "0"}, Case{"", "0"}}) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString("guid", c.stored);
        // Taken before Login, so that the wait ends with this case's post and back() below refers
        // to it.
        const size_t posts = server.postCount();
        Log::Capture log;
        account.Login();
        ASSERT_TRUE(StepUntil([&] { return server.postCount() == posts + 1; }));
        EXPECT_EQ(*server.posts().back().Field("guid"), c.sent);
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("角色guid = ") + c.stored));
        // The warning is expected for a non-empty value that had to be replaced: 12ab is sent as 0
        // and warns, 4242 is sent unchanged and does not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "stored guid is not a number"),
                  std::string(c.sent) != c.stored && *c.stored != '\0');
    }
    const auto logins = server.Requests<Message::CS_Login>();
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_FALSE(logins[0].has_platform());
    EXPECT_EQ(logins[0].socialid(), 0);
}

// Set-up counts as done even though the log reports that the Google service is unavailable. A
// second login must not lead to a support call either.
TEST_F(AccountTest, PushSetUpStartsFromTheLoginAndNeverReachesSupportWithoutAToken) {
    // The cast is unchecked and relies on the adapter being the offline one. The result is held by
    // reference, so calls recorded later in the test appear in it.
    auto& calls = static_cast<platform::OfflineCustomerSupport&>(SupportService::Fetch()->adapter()).calls();
    EXPECT_FALSE(SDKManager::Instance().IsFirebaseInited());
    Log::Capture log;
    account.OnLogin(LoginReply());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Google service NOT available in this Device!"));
    EXPECT_TRUE(SDKManager::Instance().IsFirebaseInited());
    account.OnLogin(LoginReply());
    EXPECT_TRUE(calls.empty());
}

// The same reply is used twice, first without the permission and then with it, so the start event
// is due to the changed flag. Stopping the service also takes the permission back.
TEST_F(AccountTest, ChatFollowsThePermissionOfTheReply) {
    EventRecorder start("start_chat_service");
    auto reply = LoginReply();
    account.OnLogin(reply);
    EXPECT_FALSE(account.IsAllowChat());
    EXPECT_EQ(start.count(), 0u);
    reply.set_allowchat(1);
    account.OnLogin(reply);
    EXPECT_TRUE(account.IsAllowChat());
    EXPECT_EQ(start.count(), 1u);
    EventRecorder stop("stop_chat_service");
    account.StopChatService();
    EXPECT_FALSE(account.IsAllowChat());
    EXPECT_EQ(stop.count(), 1u);
}

// Unlike a countdown started by StartFortressCountDown, a bunker from the reply has no timer: 107
// still reads 600 after three seconds. The repeated 107 does no harm, and starting a bunker that
// is already listed is refused with a warning.
TEST_F(AccountTest, BunkersOfTheLoginKeepTheServersSecondsAndMakeNoTimer) {
    auto reply = LoginReply();
    for (int id : {107, 107, 108}) {
        proto::FortressProto* fortress = reply.add_fortressinfo();
        fortress->set_id(id);
        fortress->set_lefttime(id == 108 ? 0 : 600);
    }
    account.OnLogin(reply);
    EventRecorder shown(EventConst::SHOW_FORTRESS_LEFT_TIME);
    Log::Capture log;
    account.StartFortressCountDown(107, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "这个地图已经开启"));
    TickSeconds(3);
    EXPECT_EQ(shown.count(), 0u);
    EXPECT_EQ(account.GetFortressLeftTime(107), 600);
    EXPECT_EQ(account.GetFortressLeftTime(108), 0);  // at 0: read once and removed
    EXPECT_EQ(account.GetFortressLeftTime(108), 0);
}

// One point short of full with one second to wait, so a single tick brings energy to 100, stops
// the timer and sets the countdown back to 300.
TEST_F(AccountTest, EnergyComesBackOnePointPerCountdownUpToTheCeiling) {
    auto reply = LoginReply();
    reply.set_energy(99);
    reply.set_recoverenerytime(1);
    account.OnLogin(reply);
    EXPECT_TRUE(account.energyTimerRunning());
    std::vector<std::string> order;
    struct Order {
        std::vector<std::string>* names;
        void Energy(const Args&) { names->push_back("energy"); }
        void Time(const Args&) { names->push_back("time"); }
    } listener{&order};
    // Both handlers write to one list, which shows the order of the two events: listeners to the
    // time event already find the new energy.
    BroadcastEvent::Register(AccountEvent::UPDATE_ENERGY, BroadcastEventHandler(&listener, &Order::Energy));
    BroadcastEvent::Register(AccountEvent::UPDATE_RECOVER_ENERGY_TIME,
                             BroadcastEventHandler(&listener, &Order::Time));
    TickSeconds(1);
    EXPECT_EQ(account.energy, 100);
    EXPECT_FALSE(account.energyTimerRunning());
    EXPECT_EQ(account.currentEneryTime, 300);
    EXPECT_EQ(order, (std::vector<std::string>{"energy", "time"}));
    // The handlers point to the local listener, so they are removed while it still exists.
    BroadcastEvent::Clear();

    // 100 + 60 is cut to 150. Added energy may exceed the full level of 100, and no recovery runs
    // while it does.
    account.AddEnergy(60);  // over the cap
    EXPECT_EQ(account.energy, 150);
    EXPECT_FALSE(account.energyTimerRunning());
    // Set to 0 so that the 300 read below must come from StartAddEnergy. Spending 20 from a full
    // 100 leaves 80, which starts a new countdown and the timer.
    account.currentEneryTime = 0;
    account.SyncEnergy(100);
    account.StartAddEnergy(-20);
    EXPECT_EQ(account.energy, 80);
    EXPECT_EQ(account.currentEneryTime, 300);
    EXPECT_TRUE(account.energyTimerRunning());
}

}  // namespace
