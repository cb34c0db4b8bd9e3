/*
 * Runs the blueprint list against small tables and a fake server: building it, selecting, learning
 * and resetting. Learning changes the player's points and learned list at once and then sends the
 * request, so a refusal leaves that change in place. A reset works the other way round and changes
 * nothing until an answer with code 0 arrives. Both work on the player's record held by the
 * account, so a test logs in before it learns or resets. Outcomes are read from that record, the
 * events, the float tip, the log and the requests that reached the server.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/BluePrintsManager.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;
using proto::Message;

class BluePrintsManagerTest : public GameNetTest {
protected:
    BluePrintsManagerTest() {
        PropConfig::Instance().Initialize(R"({"props":[
            {"id":100031,"name":"Chest","desc":"Holds things","icon":"icon/chest","type":"structure"},
            {"id":100011,"name":"Axe","desc":"Cuts trees","icon":"icon/axe","type":"equip"},
            {"id":100015,"name":"Backpack","icon":"icon/bag","type":"equip"}]})");
        // The manager builds its list from these rows when it is created, so they must be loaded
        // before the first call to manager(). Rows 1 and 5 cost no points and are the two a reset
        // hands back. Product 777777 has no props row.
        BluePrintsConfig::Instance().Initialize(R"({"blueprint":[
            {"id":1,"propId":100031},
            {"id":2,"propId":100011,"levelLimit":3,"learnPoint":3},
            {"id":3,"propId":100015,"learnPoint":2},
            {"id":5,"propId":777777,"learnPoint":0}]})");
        TextConfig::Instance().Initialize(
            R"({"texts":[{"ID":"NOT_ENOUGH_SKILL_POINT","VALUE_EN":"Not enough skill points"}]})");
    }
    // Logs in at `level` with `points` and blueprint 3 learned.
    void LogIn(int level, int points) {
        auto reply = LoginReply();
        reply.set_level(level);
        // Touching the blueprint info through its mutable accessor also creates it, so a player
        // logged in here has a blueprint record even with 0 points.
        reply.mutable_player()->mutable_blueprintinfo()->set_point(points);
        reply.mutable_player()->mutable_blueprintinfo()->add_learnedlist(3);
        Account::Instance().OnLogin(reply);
    }
    // Reads the player's record directly instead of asking the manager, so the checks see what was
    // really stored.
    static const proto::BlueprintProto& info() { return Account::self()->proto()->blueprintinfo(); }
    static std::vector<int> learned() { return {info().learnedlist().begin(), info().learnedlist().end()}; }

    // Made on first use, after the engine reset, so its handlers are on this test's connection.
    static BluePrintsManager& manager() { return BluePrintsManager::Instance(); }
};

TEST_F(BluePrintsManagerTest, OneBlueprintPerRowInTableOrderWithItsProductTexts) {
    Log::Capture log;
    // Forces the list to be built again while the capture is open, so the error about the missing
    // product lands in it.
    BluePrintsManager::ClearInstance();
    BluePrintsManager& fresh = BluePrintsManager::Instance();
    ASSERT_EQ(fresh.list().size(), 4u);
    // GetItem takes a position in the list, not a blueprint id: position 1 holds id 2. With four
    // rows the last valid position is 3, so 4 gives null.
    const auto axe = fresh.GetItem(1);
    EXPECT_EQ(axe->id, 2);
    EXPECT_EQ(axe->data->learnPoint, 3);
    EXPECT_EQ(axe->icon, "icon/axe");
    EXPECT_EQ(axe->name, "Axe");
    EXPECT_EQ(axe->desc, "Cuts trees");
    // A product without an item row: empty texts, logged.
    const auto unknown = fresh.GetItem(3);
    EXPECT_EQ(unknown->id, 5);
    EXPECT_EQ(unknown->icon, "");
    EXPECT_EQ(unknown->name, "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "777777"));
    EXPECT_EQ(fresh.GetItem(4), nullptr);
    EXPECT_FALSE(unknown->learned());  // no player yet
    EXPECT_EQ(fresh.points(), 0);
    EXPECT_FALSE(fresh.CanReset());
}

TEST_F(BluePrintsManagerTest, SelectingAnnouncesTheChoiceAndClearingIsQuiet) {
    EventRecorder selected(EventConst::BLUEPRINTS_SELECT_ITEM);
    manager().Select(2);
    EXPECT_EQ(selected.count(), 1u);
    EXPECT_EQ(manager().selectedIndex(), 2);
    EXPECT_EQ(manager().selected()->id, 3);
    manager().Select(7);  // out of the list: logged, nothing changes
    EXPECT_EQ(manager().selected()->id, 3);
    // Dropping the selection raises no event, so the count stays at the 1 from Select(2).
    manager().Select(-1);
    EXPECT_EQ(manager().selected(), nullptr);
    EXPECT_EQ(manager().selectedIndex(), -1);
    EXPECT_EQ(selected.count(), 1u);
}

TEST_F(BluePrintsManagerTest, LearningSpendsThePointsAtOnceOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        int level;
        int points;
        int select;  // list index, -1 for none
        bool learns;
        bool tip;
    };
    // List index 1 is blueprint 2, which needs level 3 and 3 points; index 2 is blueprint 3, which
    // LogIn marks as learned. Level 2 is refused silently, and a shortage of points is the one
    // refusal that shows a tip. In the last case 3 - 3 leaves 0 points.
    const Case cases[] = {
        {"no selection", 5, 9, -1, false, false}, {"level too low", 2, 9, 1, false, false},
        {"too few points", 5, 2, 1, false, true}, {"already learned", 5, 9, 2, false, false},
        {"just enough", 5, 3, 1, true, false},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.level, c.points);
        manager().Select(c.select);
        // Otherwise the tip from the case with too few points would still be found by the cases
        // after it.
        ForgetFloatTips();
        EventRecorder learnt(EventConst::BLUEPRINTS_LEARN);
        EXPECT_EQ(manager().Learn(), c.learns);
        EXPECT_EQ(learnt.count(), c.learns ? 1u : 0u);
        EXPECT_EQ(LastFloatTip().has_value(), c.tip);
        EXPECT_EQ(LastFloatTip().value_or(""), c.tip ? "Not enough skill points" : "");
        if (c.learns) ++sent;
        EXPECT_EQ(manager().points(), c.learns ? 0 : c.points);
        // The new id is appended, so 2 follows the 3 learned at login.
        EXPECT_EQ(learned(), c.learns ? (std::vector<int>{3, 2}) : (std::vector<int>{3}));
    }
    // Everything sent in one frame travels in one post: nothing refused went out with it.
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_BlueprintLearn>().size() == 1u; }));
    // One of the five cases learns, so sent is 1. A refused case that had sent its request would
    // raise the server's count above it.
    ASSERT_EQ(server.Requests<Message::CS_BlueprintLearn>().size(), static_cast<size_t>(sent));
    EXPECT_EQ(server.Requests<Message::CS_BlueprintLearn>()[0].id(), 2);
}

TEST_F(BluePrintsManagerTest, ARefusedLearnIsLoggedAndKeepsTheLocalChange) {
    server.On<Message::CS_BlueprintLearn>([](const auto&, testing_support::FakeGameServer::Reply& reply) {
        Message::SC_BlueprintLearn answer;
        answer.set_code(9);
        reply.Add(answer);
    });
    LogIn(5, 3);
    manager().Select(1);
    Log::Capture log;
    ASSERT_TRUE(manager().Learn());
    // Learn has already returned true by now. The log line shows that the refusal was handled, so
    // the checks below see the state after it and not merely before the reply.
    ASSERT_TRUE(StepUntil([&] { return log.Contains(LogLevel::Error, "学习出错"); }));
    EXPECT_EQ(manager().points(), 0);
    EXPECT_EQ(learned(), (std::vector<int>{3, 2}));
}

TEST_F(BluePrintsManagerTest, AResetRoundTripGivesTheLevelsPointsAndTheDefaultBlueprints) {
    // Captured by reference, so changing it between resets changes what the same handler answers.
    int code = 0;
    server.On<Message::CS_BlueprintReset>(
        [&code](const auto&, testing_support::FakeGameServer::Reply& reply) {
            Message::SC_BlueprintReset answer;
            answer.set_code(code);
            answer.set_needgold(40);
            reply.Add(answer);
        });
    LogIn(2, 0);
    manager().Select(1);
    // Must be listening before the request goes out, because the event is what shows that the
    // answer was applied.
    EventRecorder reset(EventConst::BLUEPRINTS_RESET);
    manager().Reset();
    ASSERT_TRUE(StepUntil([&] { return reset.count() == 1; }));
    EXPECT_EQ(manager().points(), 2);  // level 2's skill points
    // The learned 3 is gone: a reset replaces the list with the blueprints that cost no points
    // instead of adding to it.
    EXPECT_EQ(learned(), (std::vector<int>{1, 5}));
    EXPECT_EQ(Account::Instance().resetPointGold, 40);
    EXPECT_EQ(Account::Instance().coin, 50);  // the price is the server's business

    // Refused: logged, nothing changes.
    code = 3;
    // Makes an unwanted reset visible: if the refusal were applied, the list would shrink from 1,
    // 5, 3 to 1, 5.
    Account::self()->proto()->mutable_blueprintinfo()->add_learnedlist(3);
    Log::Capture refused;
    manager().Reset();
    ASSERT_TRUE(StepUntil([&] { return refused.Contains(LogLevel::Error, "重置学习点出错"); }));
    EXPECT_EQ(learned(), (std::vector<int>{1, 5, 3}));
    EXPECT_EQ(reset.count(), 1u);

    // At a level without a row the points are 0.
    code = 0;
    // Changed on the account directly, without a new login, since the points are looked up by the
    // account's level.
    Account::Instance().level = 30;
    Log::Capture noRow;
    manager().Reset();
    ASSERT_TRUE(StepUntil([&] { return reset.count() == 2; }));
    EXPECT_EQ(manager().points(), 0);
    EXPECT_TRUE(noRow.Contains(LogLevel::Error, "level 30 without a row"));
    // The refused reset and the one without a level row were sent too: what happens is decided
    // when the reply comes, not before sending.
    EXPECT_EQ(server.Requests<Message::CS_BlueprintReset>().size(), 3u);
}

TEST_F(BluePrintsManagerTest, WithoutABlueprintRecordNothingIsLearnedOrReset) {
    Account::Instance().OnLogin(LoginReply());  // the player record has no blueprint record
    // Blueprint 1 sets no level limit and no cost, so the missing record is what refuses it.
    manager().Select(0);
    EXPECT_FALSE(manager().Learn());
    EXPECT_FALSE(manager().CanReset());
    manager().Reset();
    // A request sent in the same frame travels in the same post as anything refused would have.
    GameServer::Instance().Send(Message::CS_Mail_Sync());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_Mail_Sync>().size() == 1u; }));
    EXPECT_EQ(server.Requests<Message::CS_BlueprintReset>().size(), 0u);
    EXPECT_EQ(server.Requests<Message::CS_BlueprintLearn>().size(), 0u);
}

}  // namespace
