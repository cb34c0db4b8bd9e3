/*
 * Drives the local player in a fake scene and checks what it notices, what it announces and which
 * action it ends up in. Enter brings the player in, Visitable and Enemy place targets around it,
 * and a scan run from Update picks the one to visit or fight. The player tells the screens through
 * broadcast events, which the recorders count, so a recorder has to exist before the step it is
 * meant to hear. Health, hunger and equipment live in the account's own record, and the player
 * reacts to changes there on its next update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "config/ResourceConfig.h"
#include "engine/Transform.h"
#include "entity/BattleManager.h"
#include "entity/Corpse.h"
#include "entity/EntityActor.h"
#include "entity/Monster.h"
#include "entity/Resource.h"
#include "entity/action/ActionManager.h"
#include "entity/build/Furniture.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "scene/Gear.h"
#include "scene/HomeboxVO.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "support/entity/LocalPlayerTest.h"
#include "support/game/FakeScene.h"
#include "ui/framework/UIReviveTip.h"

namespace {

using game_test::EventRecorder;
using game_test::FakeBoxVO;
using game_test::FakeScene;
using game_test::Item;

constexpr int kAxe = 100011;    // tool, one-hand set
constexpr int kBeans = 100021;  // food
constexpr int kMain = static_cast<int>(EquipPart::Main);
constexpr int kAssist = static_cast<int>(EquipPart::Assist);

class PlayerTest : public entity_test::LocalPlayerTest {};

TEST_F(PlayerTest, TheScanRunsOncePerHundredMillisecondsAndDropsTheRest) {
    Enter();
    Visitable(11, {1, 0, 0});
    EventRecorder enters(EventConst::VISIT_ENTER);
    EventRecorder exits(EventConst::VISIT_EXIT);
    // The time adds up to 80, still short of 100, and the next 30 bring it to 110 and start a
    // scan. The timer then goes back to 0 and not to 10, so 90 more are not enough and it takes
    // the last 10 to scan again.
    player->Update(40);
    player->Update(40);
    EXPECT_EQ(enters.count(), 0u);
    player->Update(30);
    EXPECT_EQ(enters.count(), 1u);
    EXPECT_EQ(player->visitId(), 11);
    // Far out of reach of the target, but the visit lasts until the next scan; an id of -1 then
    // stands for no target.
    WalkTo({0, 0, 30});
    player->Update(90);
    EXPECT_EQ(exits.count(), 0u) << "the 10 ms over were dropped";
    player->Update(10);
    EXPECT_EQ(exits.count(), 1u);
    EXPECT_EQ(player->visitId(), -1);
}

TEST_F(PlayerTest, WalkingFromOneTargetToTheNextRaisesOnlyTheEnterAndMovesTheRing) {
    Enter();
    auto first = Visitable(11, {1, 0, 0});
    auto second = Visitable(12, {0, 0, 5});
    EventRecorder enters(EventConst::VISIT_ENTER);
    EventRecorder exits(EventConst::VISIT_EXIT);
    Scan();
    EXPECT_NE(first->visitRing(), nullptr);
    // The second target is now 0.5 away and the first about 4.6, so the choice flips.
    WalkTo({0, 0, 4.5f});
    Scan();
    // No exit comes between the two enters, so a listener has to treat an enter as replacing the
    // target it knew.
    EXPECT_EQ(enters.count(), 2u);
    EXPECT_EQ(exits.count(), 0u);
    EXPECT_EQ(first->visitRing(), nullptr);
    EXPECT_NE(second->visitRing(), nullptr);
    // An entity has several base classes, so the cast adjusts the address to its IVisit part
    // before the two pointers are compared.
    EXPECT_EQ(player->visit().get(), static_cast<IVisit*>(second.get()));

    // The target leaves the scene between scans: forgetting it tells the screen.
    scene->RemoveEntity(second);
    // The getter itself notices the loss, clears the visit and raises the exit, without waiting
    // for a scan. The test still holds the entity, so it is having left the scene that counts, not
    // having been freed.
    EXPECT_EQ(player->visit(), nullptr);
    EXPECT_EQ(exits.count(), 1u);
    EXPECT_EQ(player->visit(), nullptr);
    EXPECT_EQ(exits.count(), 1u) << "once";
}

TEST_F(PlayerTest, AnEnemyInSightIsMarkedUntilItDies) {
    Enter();
    auto walker = Enemy(21, {4, 0, 0});
    Enemy(22, {0, 0, 20});  // beyond the attack view
    EventRecorder enters(EventConst::ENEMY_VISIT_ENTER);
    EventRecorder exits(EventConst::ENEMY_VISIT_EXIT);
    Scan();
    ASSERT_EQ(enters.count(), 1u);
    EXPECT_EQ(player->enemy(), walker);
    EXPECT_NE(walker->visitRing(), nullptr);
    Scan();
    EXPECT_EQ(enters.count(), 1u) << "the same enemy";
    // Takes enough health to kill it. The record changes at once, but the mark and the ring are
    // dropped by the scan that follows.
    std::dynamic_pointer_cast<MonsterVO>(walker->data())->AddHealth(-60);
    Scan();
    EXPECT_EQ(exits.count(), 1u);
    EXPECT_EQ(player->enemyId(), -1);
    EXPECT_EQ(walker->visitRing(), nullptr);
}

TEST_F(PlayerTest, DeathIsNoticedOnceAndTheRevivePromptOpensAfterThreeSeconds) {
    Enter();
    EventRecorder markers(EventConst::MINIMAP_ICON_REFRESH);
    const auto record = Account::self();
    // Subtracting the current health lands exactly on zero. Nothing happens to the player yet; its
    // next Update finds the empty meter and starts the dying.
    record->AddHealth(-record->health());
    player->Update(16);
    EXPECT_TRUE(record->isDying);
    EXPECT_EQ(player->actionManager()->currentType(), ActionType::Die);
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.calls()[0], (Args{game_test::kPlayerUuid, 1}));
    player->Update(16);
    EXPECT_EQ(markers.count(), 1u) << "noticed once";
    // At sixty frames a second, 170 frames are 2.8 seconds, just short of the prompt, and 30 more
    // make 3.3, just past it.
    for (int i = 0; i < 170; ++i) StepFrame();
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIReviveTip>());
    for (int i = 0; i < 30; ++i) StepFrame();
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIReviveTip>());
}

TEST_F(PlayerTest, StarvingCountsEachMeterOnceIntoTheBleedAndPlayerDiedStopsIt) {
    Enter();
    const auto record = Account::self();
    record->hungerSystem.damageNum = 2;
    record->thirstySystem.damageNum = 3;
    // The starting bleed is kept so that the checks measure changes: hunger at zero takes 2 off,
    // thirst another 3 for a total of 5, and refilling hunger gives its 2 back, leaving 3.
    const int base = record->bleedHealthNum;
    record->hungerSystem.value = 0;
    player->Update(16);
    // A second update with the meter still empty; if the damage were added on every update, the
    // bleed would now be 4 lower instead of 2.
    player->Update(16);
    EXPECT_EQ(record->bleedHealthNum, base - 2);
    EXPECT_TRUE(record->isBleeding);
    record->thirstySystem.value = 0;
    player->Update(16);
    EXPECT_EQ(record->bleedHealthNum, base - 5);
    record->hungerSystem.value = 40;
    player->Update(16);
    EXPECT_EQ(record->bleedHealthNum, base - 3);
    // Thirst is still at zero, so it is the event and not a refilled meter that ends the bleeding.
    BroadcastEvent::Dispatch(EventConst::PLAYER_STOP_BODY_STATE, Args{});
    EXPECT_FALSE(record->isBleeding);
}

TEST_F(PlayerTest, AnimationsFollowTheHandAndTheBodyState) {
    Enter();
    EventRecorder sneaks(EventConst::PLAYER_CHANGE_SNEAK);
    EXPECT_EQ(player->defaultAnim(), "std_kongshou");
    EXPECT_EQ(player->moveAnim(), "move_kongshou");
    EXPECT_FLOAT_EQ(player->attackSpeed(), 1.0f);
    player->SetState(BasePlayer::State::Sneak);
    // Setting the state it is already in raises no event. The second one counted at the end comes
    // from going back to Normal.
    player->SetState(BasePlayer::State::Sneak);
    EXPECT_EQ(sneaks.count(), 1u);
    // Sneaking with an empty hand uses the danshou animations, unlike standing and walking, which
    // have kongshou ones.
    EXPECT_EQ(player->defaultAnim(), "sneak_std_danshou");
    EXPECT_EQ(player->moveAnim(), "sneak_move_danshou");
    // A bare-hand swing's keys are those of the swing picked.
    std::set<std::string> picked;
    // Each call of attackAnim may pick another swing and animKeysName follows the latest pick, so
    // the keys have to be read after the swing. Thirty calls give all three swings ample chance to
    // turn up.
    for (int i = 0; i < 30; ++i) {
        const std::string swing = player->attackAnim();
        EXPECT_EQ(player->animKeysName(), swing);
        picked.insert(swing);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"atk1_kongshou", "atk2_kongshou", "atk3_kongshou"}));

    player->SetState(BasePlayer::State::Normal);
    Account::self()->equips()->Update(kMain, Item(kAxe, 60));
    EXPECT_EQ(player->defaultAnim(), "std_danshou");
    EXPECT_EQ(player->moveAnim(), "move_danshou");
    EXPECT_EQ(player->attackAnim(), "atk1_danshou");
    EXPECT_EQ(player->animKeysName(), "atk1_danshou");
    EXPECT_EQ(sneaks.count(), 2u);
}

TEST_F(PlayerTest, AfterASwingTheIdleCarriesTheSwingAndTheInventoryCanAskForIt) {
    Enter();
    ActionManager* actions = player->actionManager();
    struct Case {
        ActionType last;
        const char* playing;  // the state the hand ended in, or none
        ActionType idle;
    };
    // A pick-up without a tool swung has no after-swing stance: the idle ends at once.
    for (const Case& c : {Case{ActionType::Attack, nullptr, ActionType::IntertialIdle},
                          Case{ActionType::Collect, "famu", ActionType::IntertialIdle},
                          Case{ActionType::Collect, nullptr, ActionType::Default}}) {
        SCOPED_TRACE(ActionTypeName(c.last));
        actions->SetAction(ActionType::Default);
        // Written after SetAction, so that the switch to Default cannot replace the value being
        // tested.
        actions->lastActionType = c.last;
        if (c.playing) player->actor()->Play(c.playing);
        player->Stop();
        EXPECT_EQ(actions->currentType(), c.idle);
    }
    actions->SetAction(ActionType::Default);
    // After a move there is no swing to carry on from, so the inventory's request ends in the
    // plain default.
    actions->lastActionType = ActionType::Move;
    BroadcastEvent::Dispatch(EventConst::INVENTORY_DO_DEFAULT, Args{});
    EXPECT_EQ(actions->currentType(), ActionType::Default);
    player->Move({0.6f, 0.8f});
    EXPECT_TRUE(player->isMoving());
    EXPECT_EQ(actions->currentType(), ActionType::Move);
}

TEST_F(PlayerTest, InteractingAsksForTheActionOfTheTargetsKind) {
    // Both rows are played by the same Resource class; the type in the row is what separates
    // collecting from opening.
    ResourceConfig::Instance().Initialize(
        R"({"resources":[{"id":30001,"type":"tree"},{"id":30021,"type":"box"}]})");
    // The record gets the same uuid that the caller gives the entity, since the scene finds and
    // removes it by that number.
    const auto resource = [](int64_t uuid, int id) {
        auto record = std::make_shared<proto::ResourceProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        return std::make_shared<ResourceVO>(record);
    };
    const auto homebox = [] {
        auto record = std::make_shared<proto::FurnitureProto>();
        record->set_uuid(36);
        return std::make_shared<HomeboxVO>(record);
    };
    Enter();
    struct Case {
        const char* what;
        // A function, so that a target is made when its turn comes. Made up front, all of them
        // would stand on the same spot and the scan could pick the wrong one.
        std::function<void()> place;
        ActionType asked;
    };
    const glm::vec3 near{1, 0, 0};
    const std::vector<Case> cases{
        {"tree", [&] { Visitable<Resource>(31, near, resource(31, 30001)); }, ActionType::Collect},
        {"crate", [&] { Visitable<Resource>(32, near, resource(32, 30021)); }, ActionType::OpenBox},
        {"resource without its record", [&] { Visitable<Resource>(33, near); }, ActionType::Default},
        {"storage box", [&] { Visitable<Furniture>(36, near, homebox()); }, ActionType::OpenBox},
        // Furniture that opens no station ends its operation at once.
        {"station without its record", [&] { Visitable<Furniture>(34, near); }, ActionType::Default},
        {"monster", [&] { Visitable<Monster>(35, near); }, ActionType::OpenBox},
        {"corpse", [&] { Visitable<Corpse>(37, near); }, ActionType::OpenBox},
        {"gear", [&] { Visitable<Gear>(38, near); }, ActionType::OpenGear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A pick-up runs to the end of its animation before the idle asked for meanwhile.
        player->Stop();
        ASSERT_TRUE(testing_support::FramesUntil(
            [&] { return player->actionManager()->currentType() == ActionType::Default; }, 120));
        c.place();
        Scan();
        ASSERT_NE(player->visit(), nullptr);
        player->Interact();
        EXPECT_EQ(player->actionManager()->currentType(), c.asked);
        // The visit is known through its IVisit side, which is cast across to IEntity to get the
        // uuid. Removing the target leaves the spot free for the next case.
        const auto* target = dynamic_cast<IEntity*>(player->visit().get());
        scene->RemoveEntityBy(target->uuid());
    }
    player->Stop();
    // The last target has been removed, so there is nothing to interact with and the player must
    // stay as it is.
    player->Interact();
    EXPECT_EQ(player->actionManager()->currentType(), ActionType::Default) << "nothing visited";
}

TEST_F(PlayerTest, TheAssistSlotFeedsOrArmsThePlayer) {
    // The assist slot starts with two beans: using it eats one and leaves the other in the slot.
    Enter({{kAssist, kBeans, 2}});
    const auto& equips = Account::self()->equips();
    player->UseAssist();
    EXPECT_EQ(equips->Find(kAssist)->count(), 1) << "eaten in place";
    equips->Update(kAssist, Item(kAxe, 60));
    // A tool is not used up but moved: the axe leaves the assist slot empty and lands in the main
    // one.
    player->UseAssist();
    EXPECT_EQ(equips->Find(kAssist), nullptr);
    ASSERT_NE(equips->Find(kMain), nullptr);
    EXPECT_EQ(equips->Find(kMain)->id(), kAxe);
    ASSERT_NE(player->GetEquipGO(EquipPart::Main), nullptr) << "and the hand shows it";
}

}  // namespace
