/*
 * Drives a local player through direct calls such as Move, Attack and Interact, runs frames of
 * 1/16 s, and checks which action is current, which clip plays and which events came out. The
 * fixture loads the resource and bag tables, Enter brings the player in, and Place or Enemy sets a
 * target near it. Where the player must find that target itself, Scan has to come before the call
 * that acts on it. Durations are checked by counting frames, so the frame step and the clip
 * lengths together fix the counts used here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/BagConfig.h"
#include "config/ResourceConfig.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "entity/EntityActor.h"
#include "entity/Resource.h"
#include "entity/action/ActionManager.h"
#include "framework/EventConst.h"
#include "game/EquipPart.h"
#include "game/PlayerVO.h"
#include "scene/ResourceVO.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/entity/LocalPlayerTest.h"
#include "ui/gameplay/UIPlayerOpenHud.h"
#include "ui/gameplay/UIPlayerTextTip.h"

namespace {

using game_test::EventRecorder;

constexpr int kAxe = 100011;  // the tree's tool, one-hand set
constexpr int kMain = static_cast<int>(EquipPart::Main);
constexpr int kAssist = static_cast<int>(EquipPart::Assist);
constexpr int kPine = 30001;      // needs the axe; ring 1.5
constexpr int kCrate = 30021;     // box with bag 4, opened in 3 s
constexpr float kStep = 0.0625f;  // one physics step per frame, exact in binary

class PlayerActionsTest : public entity_test::LocalPlayerTest {
protected:
    // The base is set up first, then the tables are read from the source tree's own content, so
    // ranges and times below follow resource.json and backpack.json and a change there can fail
    // these tests. The fixed step equals the frame length, which gives one physics step per frame.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        const auto source = testing_support::SourceDir() / "content" / "conf";
        ResourceConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "resource.json"));
        BagConfig::Instance().Initialize(testing_support::TempFolder::Read(source / "backpack.json"));
        engine::Time::setFixedDeltaTime(kStep);
    }
    // Wraps a record in a ResourceVO and registers it as something the player can visit. The step
    // of 5 leaves work to do; the exhaustion test sets it to 0 later.
    std::shared_ptr<Resource> Place(int64_t uuid, int id, const glm::vec3& at) {
        auto record = std::make_shared<proto::ResourceProto>();
        record->set_uuid(uuid);
        record->set_id(id);
        auto data = std::make_shared<ResourceVO>(record);
        data->step = 5;
        return Visitable<Resource>(uuid, at, data);
    }
    // Static, so FramesUntil can take it as a plain function to run between its checks.
    static void Frame() { testing_support::LauncherFrame(kStep); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    ActionType Current() const { return player->actionManager()->currentType(); }
    std::string Playing() const { return player->actor()->animName(); }
    glm::vec3 At() const { return player->view()->transform()->position(); }
};

TEST_F(PlayerActionsTest, TheStickWalksAnEighthTurnedAndTheWalkEndsOnTheFourthFrameCountingTheLastInput) {
    Enter();
    // Straight up the stick is 45 degrees to the left of +z on the ground.
    for (int i = 0; i < 4; ++i) {
        // The stick is given again before each frame, as when it is held; after a single Move the
        // walk soon runs out.
        player->Move({0.0f, 1.0f});
        Frame();
    }
    ASSERT_EQ(Current(), ActionType::Move);
    EXPECT_EQ(Playing(), "move_kongshou");
    // Whole physics steps at navMoveSpeed, as many as the frames ran.
    const float step = 4.5f * kStep;
    // Height is left out because the skin lifts the player. A step is 4.5 * 0.0625 = 0.28125, so
    // three steps give at least 0.84375. The rounding check then proves whole steps without fixing
    // whether three or more ran.
    const float run = glm::length(glm::vec2(At().x, At().z));
    EXPECT_GE(run, 3 * step - 1e-4f);
    EXPECT_NEAR(run / step, std::round(run / step), 1e-3f);
    EXPECT_NEAR(At().x, -run * 0.70710678f, 1e-4f);
    EXPECT_NEAR(At().z, run * 0.70710678f, 1e-4f);
    EXPECT_FLOAT_EQ(At().y, 0.03f) << "the controller's skin";
    const glm::vec3 facing = player->view()->transform()->forward();
    EXPECT_NEAR(facing.x, -0.70710678f, 1e-3f);
    EXPECT_NEAR(facing.z, 0.70710678f, 1e-3f);

    // The frame that took the last Move is the first of the four: two more keep the walk and the
    // next ends it, 1 + 2 + 1.
    player->Stop();
    EXPECT_EQ(Current(), ActionType::Move) << "the idle waits behind the walk";
    Frames(2);
    EXPECT_EQ(Current(), ActionType::Move);
    Frame();
    EXPECT_EQ(Current(), ActionType::Default);
    EXPECT_EQ(Playing(), "std_kongshou");
}

TEST_F(PlayerActionsTest, ASwingHitsAtItsKeyTimeEndsTheSneakThereAndLeavesTheWeaponsAfterSwingStance) {
    Enter({{kMain, kAxe, 60}});
    const auto walker = Enemy(41, {0, 0, 1.5f});
    EventRecorder health(EventConst::UPDATE_CHAR_HEALTH);
    player->SetState(BasePlayer::State::Sneak);
    player->Attack(walker);
    player->StopAttack();
    ASSERT_EQ(Current(), ActionType::Attack);
    EXPECT_EQ(Playing(), "atk1_danshou");
    // The health event naming the target comes with the Attack call itself, before a frame has run
    // and so before the hit.
    ASSERT_EQ(health.count(), 1u);
    EXPECT_EQ(health.calls()[0][0].GetObject<IEntityVO>(), walker->data());
    // atk1_danshou hits 450 ms in: seven frames of 62 ms are 434.
    Frames(7);
    EXPECT_EQ(player->state(), BasePlayer::State::Sneak);
    // The eighth frame brings the clip to 496 ms, past the 450 ms key time.
    Frame();
    EXPECT_EQ(player->state(), BasePlayer::State::Normal) << "the sneak ends with the hit";
    EXPECT_NEAR(player->view()->transform()->forward().z, 1.0f, 1e-3f) << "facing the target";
    // The swing lasts 0.9 s; then the one-hand after-swing stance.
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() != ActionType::Attack; }, 20, Frame));
    EXPECT_EQ(Current(), ActionType::IntertialIdle);
    EXPECT_EQ(Playing(), "idle_kongshou");
    player->SetState(BasePlayer::State::Sneak);
    EXPECT_EQ(Current(), ActionType::Default) << "a change of body state ends the stance";
}

TEST_F(PlayerActionsTest, ATreeWithoutItsToolTellsWhyAndSwingsWithItWhileTheButtonIsHeld) {
    Enter();
    const auto pine = Place(31, kPine, {1, 0, 0});
    Scan();
    // Set by hand to stand for the held button; StopInteract below is the release.
    player->collecting = true;
    player->Interact();
    EXPECT_EQ(player->textTip()->text(), "You need to build a Hatchet");
    EXPECT_EQ(Current(), ActionType::Default);

    // The axe is worn in Assist, not Main, yet it shows in the Main hand while the swing lasts.
    Account::self()->equips()->Update(kAssist, game_test::Item(kAxe, 60));
    int swings = 0;
    player->actor()->onComplete.Add([&](const std::string& name) { swings += name == "famu" ? 1 : 0; });
    player->Interact();
    ASSERT_EQ(Current(), ActionType::Collect);
    EXPECT_EQ(Playing(), "famu");
    EXPECT_NE(player->GetEquipGO(EquipPart::Main), nullptr) << "the tool in the hand";
    EXPECT_NEAR(player->view()->transform()->forward().x, 1.0f, 1e-3f) << "facing the tree";
    // Each swing of 1 s ends in the next while the button is held; a walk cannot stop it.
    Frames(33);
    EXPECT_EQ(swings, 2);
    player->Move({1.0f, 0.0f});
    EXPECT_EQ(Current(), ActionType::Collect);
    // The release does not cut the third swing short: Collect ends once it completes, which takes
    // the count from 2 to 3.
    player->StopInteract();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() != ActionType::Collect; }, 20, Frame));
    EXPECT_EQ(swings, 3);
    // The hand is emptied again and the tool's stance holds until something else starts.
    EXPECT_EQ(player->GetEquipGO(EquipPart::Main), nullptr);
    EXPECT_EQ(Current(), ActionType::IntertialIdle);
    EXPECT_EQ(Playing(), "idle_shuangshou");
    Frames(20);
    EXPECT_EQ(Current(), ActionType::IntertialIdle);
    player->Move({1.0f, 0.0f});
    EXPECT_EQ(Current(), ActionType::Move);
}

TEST_F(PlayerActionsTest, AnExhaustedResourceLeavesOnceAndADeathStopsACollect) {
    Enter({{kAssist, kAxe, 60}});
    const auto pine = Place(31, kPine, {1, 0, 0});
    EventRecorder refresh(EventConst::MINIMAP_ICON_REFRESH);
    Scan();
    player->collecting = true;
    player->Interact();
    ASSERT_EQ(Current(), ActionType::Collect);
    std::dynamic_pointer_cast<ResourceVO>(pine->data())->step = 0;
    // 40 frames are 2.5 s, enough for two swings, so a repeated notice would have time to show.
    Frames(40);
    EXPECT_FALSE(pine->interactive());
    // Counts just the calls with exactly these arguments, the pine's uuid first, so other
    // refreshes do not matter.
    const auto told = std::count(refresh.calls().begin(), refresh.calls().end(), Args{int64_t{31}, 2});
    EXPECT_EQ(told, 1) << "told once while the button stays down";
    EXPECT_EQ(Current(), ActionType::Collect);

    player->Die();
    EXPECT_EQ(Current(), ActionType::Die);
    EXPECT_EQ(Playing(), "die");
}

TEST_F(PlayerActionsTest, ABoxWithAnOpeningTimeFillsTheBarAndWalkingAwayCancelsIt) {
    Enter();
    Place(32, kCrate, {1, 0, 0});
    EventRecorder shown(EventConst::MINIMAP_ICON_VISIBLE);
    Scan();
    player->Interact();
    ASSERT_EQ(Current(), ActionType::OpenBox);
    EXPECT_EQ(Playing(), "caiji");
    ASSERT_TRUE(player->openHud()->selfVisible());
    Frames(32);  // 2 s
    player->Move({1.0f, 0.0f});
    EXPECT_EQ(Current(), ActionType::Move);
    EXPECT_FALSE(player->openHud()->selfVisible());
    // One Move without a Stop runs out by itself. With the 2 s before it this makes 4 s, so an
    // opening still running would have passed its 3 s and raised the event.
    Frames(32);
    EXPECT_EQ(shown.count(), 0u) << "cancelled before it opened";
    ASSERT_EQ(Current(), ActionType::Default) << "the walk has ended";

    player->Interact();
    ASSERT_EQ(Current(), ActionType::OpenBox);
    Frames(50);  // past 3 s
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_EQ(shown.calls()[0], (Args{int64_t{32}, 0, 3}));
    EXPECT_EQ(Current(), ActionType::OpenBox) << "it stays until something replaces it";
}

TEST_F(PlayerActionsTest, AttackingFromAfarWalksIntoRangeAndAReleasedButtonGivesOneSwing) {
    Enter({{kMain, kAxe, 60}});
    const auto walker = Enemy(41, {0, 0, 5});
    Scan();
    ASSERT_EQ(player->enemy(), walker);
    std::vector<ActionType> completed;
    player->AddActionCompleteEvent([&](ActionType type) { completed.push_back(type); });
    player->PreAttack();
    ASSERT_EQ(Current(), ActionType::PrepareAttack);
    EXPECT_EQ(Playing(), "move_danshou");
    EXPECT_TRUE(player->navAgent()->enabled());
    // The release comes during the approach; the walk goes on and still ends in a swing.
    player->StopAttack();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() == ActionType::Attack; }, 40, Frame));
    EXPECT_LE(glm::distance(At(), glm::vec3(0, 0, 5)), 1.6f) << "the axe's range";
    EXPECT_FALSE(player->navAgent()->enabled());
    // 2.5 s would hold two swings of 0.9 s, so a count of one shows that the release was
    // remembered.
    Frames(40);
    EXPECT_EQ(std::count(completed.begin(), completed.end(), ActionType::Attack), 1);
    EXPECT_EQ(Current(), ActionType::IntertialIdle);
}

TEST_F(PlayerActionsTest, OperatingWalksToTheToolsReachOnTheLineToThePlayerThenInteracts) {
    Enter({{kAssist, kAxe, 60}});
    // From z -1 the tree at z 1.4 is 2.4 away, twice the reach of 1.2, so the player has to walk
    // before it can swing.
    WalkTo({0, 0, -1});
    Place(31, kPine, {0, 0, 1.4f});
    Scan();
    ASSERT_NE(player->visit(), nullptr);
    player->PreInteract();
    ASSERT_EQ(Current(), ActionType::PrepareOperate);
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() == ActionType::Collect; }, 40, Frame));
    // collectToolMinRange 1.2 from the tree, towards the player.
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    // The tree's z of 1.4 less the reach of 1.2 gives 0.2; the reach is taken off because the
    // player comes from the smaller z.
    EXPECT_NEAR(At().z, 0.2f, 1e-3f);
    EXPECT_EQ(Playing(), "famu");
}

}  // namespace
