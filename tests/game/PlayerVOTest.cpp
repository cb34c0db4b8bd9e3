/*
 * Exercises the local player's value object: hunger and thirst timers, health, bleeding, speed
 * cuts, equipment, food, revival and replacement at login. Tests build a player from an adjusted
 * login record and advance time with TickSeconds. Results are read from the player, from recorded
 * events and from requests reaching a fake server, which take extra steps to arrive and so are
 * awaited with StepUntil. Tests that involve level, map or login also go through the shared
 * Account, and the bleed report takes its position from the current scene.
 */
#include <gtest/gtest.h>

#include "framework/EventConst.h"
#include "framework/Ticker.h"
#include "game/Account.h"
#include "game/EquipVO.h"
#include "game/InventoryManager.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "scene/SceneManager.h"
#include "support/game/FakeScene.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using proto::Message;

// Row 10000: hunger every 3 s, thirst every 2 s, damages 2 and 3, bleed interval 4 s, speed 5, defense 2.
std::shared_ptr<proto::PlayerProto> Record(int hunger = 100, int thirst = 100, int health = 100,
                                           int maxHealth = 100) {
    // Starts from the login reply's player so that the fields not set here hold login values; the
    // four arguments are the ones the tests vary.
    auto record = std::make_shared<proto::PlayerProto>(LoginReply().player());
    record->set_id(10000);
    record->set_hunger(hunger);
    record->set_thirst(thirst);
    record->set_health(health);
    record->set_maxhealth(maxHealth);
    return record;
}

class PlayerVOTest : public GameNetTest {
protected:
    // Changes from each player built here land in one list, so a test that builds several players
    // must clear it between them.
    std::shared_ptr<PlayerVO> Make(std::shared_ptr<proto::PlayerProto> record) {
        auto player = std::make_shared<PlayerVO>(std::move(record));
        player->onHealthChange.Add([this](int change) { healthChanges.push_back(change); });
        return player;
    }
    // Counts what the server has received, not what the player has issued. A request still on its
    // way is not included.
    template <class T>
    size_t Sent() const {
        return server.Requests<T>().size();
    }
    std::vector<int> healthChanges;
};

TEST_F(PlayerVOTest, AMeterLosesOnePointPerPeriodAndStopsAtZero) {
    auto player = Make(Record(1, 100));
    EventRecorder hunger(EventConst::UPDATE_HUNGER);
    EventRecorder headTip(EventConst::PLAYER_UPDATE_HEADTIP);
    EventRecorder ticks(EventConst::UPDATE_CONSUME_HUNGER_TIME);
    player->StartHungerTimer();
    // Two seconds are one short of the hunger period of 3, so the meter still stands at 1 and no
    // update has fired.
    TickSeconds(2);
    EXPECT_EQ(player->hungerSystem.value, 1);
    EXPECT_EQ(hunger.count(), 0u);
    TickSeconds(1);
    EXPECT_EQ(player->hungerSystem.value, 0);
    EXPECT_EQ(hunger.count(), 1u);
    EXPECT_EQ(headTip.count(), 1u);
    TickSeconds(5);
    // Eight seconds have passed, but the time event fired just at seconds 1, 2 and 3, before the
    // meter ran out.
    EXPECT_EQ(ticks.count(), 3u);  // the timer stopped at 0

    ASSERT_TRUE(StepUntil([&] { return Sent<Message::CS_ConsumeHunger>() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_ConsumeHunger>()[0].value(), -1);
    // Only the hunger timer was started, so no thirst request may follow.
    EXPECT_EQ(Sent<Message::CS_ConsumeThirsty>(), 0u);
}

TEST_F(PlayerVOTest, EveryStartBeginsAFullPeriodAndEmptyMetersStartNothing) {
    auto player = Make(Record(50, 50));
    player->StartDigestion();
    TickSeconds(2);  // thirst lost a point, hunger is one tick short
    EXPECT_EQ(player->thirstySystem.value, 49);
    // Restarting discards the two seconds hunger had already counted. After two more it has seen
    // four seconds in total yet lost nothing, while thirst completes its second period of 2 and
    // reaches 48.
    player->StartDigestion();
    TickSeconds(2);
    EXPECT_EQ(player->hungerSystem.value, 50);
    EXPECT_EQ(player->thirstySystem.value, 48);
    player->StopDigestion();
    // Six seconds would cost two hunger points if the timer were still running.
    TickSeconds(6);
    EXPECT_EQ(player->hungerSystem.value, 50);

    auto empty = Make(Record(0, 0));
    EventRecorder hungerTicks(EventConst::UPDATE_CONSUME_HUNGER_TIME);
    EventRecorder thirstTicks(EventConst::UPDATE_CONSUME_THIRSTY_TIME);
    empty->StartDigestion();
    TickSeconds(5);
    EXPECT_EQ(hungerTicks.count() + thirstTicks.count(), 0u);
}

TEST_F(PlayerVOTest, HealthChangesAreClampedAndReported) {
    struct Case {
        int health;
        int change;
        int after;
        std::vector<int> reported;
    };
    // Reported changes are signed and hold what was really applied: 20 - 30 stops at 0 and reports
    // -20, 90 + 50 stops at the maximum of 100 and reports 10. When nothing changes, as with 100 +
    // 5 or 0 - 10, the callback is not called, though the global event still fires once.
    const Case cases[] = {
        {20, -30, 0, {-20}}, {90, 50, 100, {10}}, {100, 5, 100, {}}, {60, -10, 50, {-10}}, {0, -10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto player = Make(Record(100, 100, c.health));
        // Set beforehand so the last checks can tell whether AddHealth clears the flag for a
        // player left alive and keeps it for a dead one.
        player->isDying = true;
        healthChanges.clear();
        EventRecorder health(EventConst::UPDATE_CHAR_HEALTH);
        player->AddHealth(c.change);
        EXPECT_EQ(player->health(), c.after);
        EXPECT_EQ(healthChanges, c.reported);
        ASSERT_EQ(health.count(), 1u);
        EXPECT_EQ(health.calls()[0][0].GetObject<PlayerVO>(), player);
        EXPECT_EQ(player->isDying, c.after == 0);  // a death stays handled, a living player is not dying
        EXPECT_EQ(player->isDead(), c.after == 0);
    }
}

TEST_F(PlayerVOTest, MetersStayWithinZeroAndAHundred) {
    auto player = Make(Record(40, 40));
    player->AddHunger(250);
    EXPECT_EQ(player->hungerSystem.value, 100);
    player->AddHunger(-250);
    EXPECT_EQ(player->hungerSystem.value, 0);
    EXPECT_TRUE(player->IsHungerZero());
    player->AddThirsty(60);
    EXPECT_TRUE(player->IsThirstyFull());
    // Unlike AddHealth, this path does not clamp: 130 is kept although the maximum is 100.
    player->SyncHealth(130);  // synchronised as sent
    EXPECT_EQ(player->health(), 130);
}

TEST_F(PlayerVOTest, BleedingDamagesOnceEveryIntervalSquared) {
    auto player = Make(Record(0, 0));
    // Bleed amounts add up, so -2 and -3 cost 5 health per hit.
    player->AddBleedNum(-2);
    player->AddBleedNum(-3);
    // Bleeding announces its ticks through the thirst time event. Digestion is never started here,
    // so the counted events come from bleeding alone.
    EventRecorder bleedTicks(EventConst::UPDATE_CONSUME_THIRSTY_TIME);
    player->StartBleeding();
    EXPECT_TRUE(player->isBleeding);
    // A tick comes every 4 seconds and every fourth tick does damage, so the first hit falls at 4
    // × 4 = 16 seconds. At 15 seconds there have been ticks at 4, 8 and 12 and health is
    // untouched.
    TickSeconds(15);
    EXPECT_EQ(player->health(), 100);
    EXPECT_EQ(bleedTicks.count(), 3u);
    TickSeconds(1);
    EXPECT_EQ(player->health(), 95);
    EXPECT_EQ(bleedTicks.count(), 4u);
    EXPECT_EQ(healthChanges, std::vector<int>{-5});

    // No scene: the report goes out without a position.
    ASSERT_TRUE(StepUntil([&] { return Sent<Message::CS_ConsumeHealth>() == 1; }));
    const auto report = server.Requests<Message::CS_ConsumeHealth>()[0];
    EXPECT_EQ(report.value(), 0);
    EXPECT_FALSE(report.has_pos());

    player->StopDigestionAndBleed(Args{});
    EXPECT_FALSE(player->isBleeding);
    // Twenty seconds exceed the 16-second round, so a bleed still running would have cost health.
    TickSeconds(20);
    EXPECT_EQ(player->health(), 95);
}

TEST_F(PlayerVOTest, ABleedReportCarriesThePlayerEntitysGroundPosition) {
    // One empty meter is enough to bleed: hunger is 0 while thirst is full.
    auto player = Make(Record(0, 100));
    auto scene = std::make_unique<FakeScene>();
    auto view = std::make_unique<FakeView>("player");
    // The height of 1 must not reach the report. Its flat position takes x from x and y from the
    // view's z.
    view->transform()->setPosition({3.5f, 1.0f, -2.0f});
    scene->AddEntity(Entity::Create<FakeEntity>(kPlayerUuid, player, std::move(view)));
    SceneManager::Instance().setScene(std::move(scene));

    player->StartBleeding();
    TickSeconds(16);
    ASSERT_TRUE(StepUntil([&] { return Sent<Message::CS_ConsumeHealth>() == 1; }));
    const auto report = server.Requests<Message::CS_ConsumeHealth>()[0];
    EXPECT_FLOAT_EQ(report.pos().x(), 3.5f);
    EXPECT_FLOAT_EQ(report.pos().y(), -2.0f);
}

TEST_F(PlayerVOTest, BleedingEndsWhenBothMetersAreBackAboveZero) {
    auto player = Make(Record(0, 10));
    player->StartBleeding();
    // With hunger at 5 and thirst at 10 neither meter is empty, so the next StartBleeding ends the
    // bleeding instead of renewing it.
    player->AddHunger(5);
    player->StartBleeding();
    EXPECT_FALSE(player->isBleeding);
    EventRecorder bleedTicks(EventConst::UPDATE_CONSUME_THIRSTY_TIME);
    TickSeconds(8);
    EXPECT_EQ(bleedTicks.count(), 0u);
}

TEST_F(PlayerVOTest, EachAcceptedSpeedCutRestartsTheOneCutTimer) {
    auto record = Record();
    // The shoes go into the record before the player is built, so they count from the start and
    // raise the row's speed of 5 to 7.
    Fill(record->mutable_equips(), kEquipsUuid, kEquipBag, {{3, kShoes, 10}});
    auto player = Make(record);
    EXPECT_EQ(player->moveSpeed(), 7);
    // A cut is a percentage held for a number of seconds: half of 7 is 3.5, which is cut down to
    // 3.
    player->AdddPeriodMoveSpeed(50, 5);
    EXPECT_EQ(player->moveSpeed(), 3);
    TickSeconds(3);
    player->AdddPeriodMoveSpeed(40, 20);  // smaller than the running cut: ignored
    // A larger cut replaces the running one and starts its own 10 seconds. The first cut would
    // have ended 2 seconds later; at 5 seconds into the second, 60 still applies, and at 10 it is
    // gone.
    player->AdddPeriodMoveSpeed(60, 10);
    TickSeconds(5);  // the first cut's time is over, the second one holds
    EXPECT_EQ(player->periodMoveSpeed(), 60);
    TickSeconds(5);
    EXPECT_EQ(player->periodMoveSpeed(), 0);
    EXPECT_EQ(player->moveSpeed(), 7);
}

TEST_F(PlayerVOTest, CharacterValuesComeFromTheMainWeaponOrTheRow) {
    auto record = Record();
    Fill(record->mutable_equips(), kEquipsUuid, kEquipBag, {{0, kHat, 5}, {1, kCoat, 5}});
    auto player = Make(record);
    EXPECT_EQ(player->attack(), 5);
    EXPECT_FLOAT_EQ(player->range(), 1.0f);
    EXPECT_FLOAT_EQ(player->attackSpeed(), 1.0f);
    // The row gives 2, and hat and coat together add 7.
    EXPECT_EQ(player->defense(), 2 + 7);
    EXPECT_EQ(player->mainWeapon(), nullptr);
    EXPECT_EQ(player->path(), "model/character/player");
    EXPECT_EQ(player->GetBodyAssetPath(EquipPart::Head), "p_head");
    EXPECT_EQ(player->GetBodyAssetPath(EquipPart::Main), "");
    EXPECT_EQ(player->minimapicon(), "minimap/Icon_small_11");

    std::vector<int> equipChanges;
    player->onEquipChange.Add([&](int index) { equipChanges.push_back(index); });
    // Putting the axe into slot 4 makes it the main weapon, and attack, range and attack speed
    // switch from the unarmed values to the axe's. The callback receives the slot index.
    player->equips()->Update(4, Item(kAxe, 60));
    EXPECT_EQ(equipChanges, std::vector<int>{4});
    EXPECT_EQ(player->attack(), 8);
    EXPECT_FLOAT_EQ(player->range(), 1.5f);
    EXPECT_FLOAT_EQ(player->attackSpeed(), 0.8f);
    // The equipment record is the player record's own.
    EXPECT_EQ(record->equips().uuid(), player->equips()->uuid());
}

TEST_F(PlayerVOTest, FoodRevivalAndLevelUp) {
    auto player = Make(Record(40, 40, 30, 150));
    // Bread adds 30 hunger and 10 health but takes 5 thirst, so a food effect can also lower a
    // meter.
    player->AddFeedBuff(kBread);
    EXPECT_EQ(player->hungerSystem.value, 70);
    EXPECT_EQ(player->thirstySystem.value, 35);
    EXPECT_EQ(player->health(), 40);
    player->AddFeedBuff(kWood);  // not food: nothing
    EXPECT_EQ(player->health(), 40);

    EventRecorder refresh(EventConst::BLUEPRINTS_REFRESH);
    Account::Instance().level = 2;
    player->Upgrade();
    EXPECT_EQ(player->health(), 100);  // not the maximum of 150
    EXPECT_EQ(player->hungerSystem.value, 100);
    EXPECT_EQ(refresh.count(), 1u);

    InventoryManager::Instance().Init(Bag(kPocketsUuid, kPocketsBag, {{0, kWood, 3}}), nullptr);
    // Starting on another map than 100 shows that Revive resets both the current and the target
    // map.
    Account::Instance().currentMapId = 107;
    player->AddHealth(-100);
    player->isBleeding = true;
    player->Revive();
    EXPECT_EQ(player->health(), 100);
    EXPECT_FALSE(player->isBleeding);
    EXPECT_TRUE(InventoryManager::Instance().pockets()->empty());
    EXPECT_EQ(Account::Instance().currentMapId, 100);
    EXPECT_EQ(Account::Instance().toMapId, 100);
    ASSERT_TRUE(StepUntil([&] { return Sent<Message::CS_Revive>() == 1; }));
}

TEST_F(PlayerVOTest, UpgradeGrantsTheSkillPointsOfTheCurrentLevelToTheLocalPlayer) {
    Account::Instance().OnLogin(LoginReply());
    // The level is set after the login so that it is the one in force when Upgrade grants its
    // points.
    Account::Instance().level = 2;
    Account::self()->Upgrade();
    EXPECT_EQ(Account::self()->proto()->blueprintinfo().point(), 2);
}

TEST_F(PlayerVOTest, AReplacedPlayerStopsReportingAndLeavesNoHandler) {
    const uint32_t revive = MessageUtil::ToID<Message::SC_Revive>();
    Account::Instance().OnLogin(LoginReply());
    auto first = Account::self();
    first->StartDigestion();
    first->AddBleedNum(-5);
    // Emptying hunger lets StartBleeding take effect, so digestion and bleeding are both under way
    // when the player is replaced.
    first->AddHunger(-100);
    first->StartBleeding();
    // The local pointer keeps the old player alive after the second login. Its silence must
    // therefore come from being replaced, not from being destroyed.
    Account::Instance().OnLogin(LoginReply());
    EXPECT_NE(Account::self(), first);
    EXPECT_EQ(GameServer::Instance().handlerCount(revive), 1u);

    EventRecorder hungerTicks(EventConst::UPDATE_CONSUME_HUNGER_TIME);
    EventRecorder thirstTicks(EventConst::UPDATE_CONSUME_THIRSTY_TIME);
    // Long enough for several hunger and thirst periods and one full bleeding round of 16 seconds.
    TickSeconds(20);
    EXPECT_EQ(hungerTicks.count() + thirstTicks.count(), 0u);
    EXPECT_EQ(first->health(), 100);
    first.reset();
    // Releasing the old player must not take the replacement's revive handler with it.
    EXPECT_EQ(GameServer::Instance().handlerCount(revive), 1u);
}

}  // namespace
