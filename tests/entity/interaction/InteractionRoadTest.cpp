/*
 * Plays three interactions from the button press to the server's answer in a forest scene: felling
 * a tree, looting a corpse and opening a lock. Each test describes one entity in the entry reply,
 * enters the scene, waits until the player visits that entity and calls PreInteract, after which
 * the player's actions walk it into reach and send the requests. Progress inside the scene is
 * bounded by a number of frames, while answers from the fake server are waited for in real time
 * with frames still running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/FieldConfig.h"
#include "engine/Transform.h"
#include "entity/EntityActor.h"
#include "entity/action/ActionManager.h"
#include "game/EquipPart.h"
#include "game/InventoryManager.h"
#include "scene/FortressManager.h"
#include "startup/Launch.h"
#include "support/Frames.h"
#include "support/entity/InteractionTest.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/gameplay/UIInventory.h"

namespace {

using namespace interaction_test;
using game_test::kPocketsUuid;
using game_test::kWood;
using proto::Message;
using Stacks = std::vector<std::tuple<int, int, int>>;

constexpr int kForest = 102;
constexpr int kSamplePine = 30101;  // needs the axe, 2 experience a swing
constexpr int kShelfDoor = 40012;   // door lock that needs nothing
constexpr int kSurvivor = 10000;    // the body a corpse wears
constexpr int kAxeSlot = static_cast<int>(EquipPart::Main);
constexpr float kStep = 0.0625f;  // exact in binary; a "famu" swing is 16 of them
constexpr int64_t kTree = 900;
constexpr int64_t kBody = 901;
constexpr int64_t kLock = 902;

// The sample pack and tables, logged in with an axe (durability 60), entering the forest at its born
// point (9, 0, 9) with whatever the entry reply holds, on a fake server that answers gathering, open-box,
// take-all and gear requests.
class InteractionRoadTest : public scene_test::PackedSceneTest {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        SceneManager::Instance();  // the scene's component types
        ASSERT_NO_FATAL_FAILURE(InstallSampleWithTables());
        FortressManager::Instance();  // listening on this test's connection
        auto login = game_test::LoginReply();
        // The axe has to be in the reply before OnLogin receives it.
        game_test::Fill(login.mutable_player()->mutable_equips(), game_test::kEquipsUuid,
                        game_test::kEquipBag, {{kAxeSlot, game_test::kAxe, 60}});
        Account::Instance().OnLogin(login);
        ItemManager::Instance();

        server.On<Message::CS_Collect>([this](const auto& request, auto& reply) {
            // The code stays unset, which protobuf reads as 0, so each swing is granted.
            Message::SC_Collect answer;
            answer.set_uuid(request.uuid());
            proto::BagUpdateProto* pockets = answer.add_updatelist();
            pockets->set_uuid(kPocketsUuid);
            // The counter also tells the tree test when the third reply has been made.
            game_test::AddEntry(pockets->mutable_addlist(), 0, kWood, ++logs);
            reply.Add(answer);
        });
        server.On<Message::CS_OpenBox>([](const auto& request, auto& reply) {
            Message::SC_OpenBox answer;
            // The bag takes the uuid from the request, so its contents are later found under the
            // corpse's own uuid.
            answer.set_uuid(request.uuid());
            *answer.mutable_bag() = *game_test::Bag(request.uuid(), game_test::kBoxBag,
                                                    {{0, kWood, 4}, {2, game_test::kStone, 3}});
            reply.Add(answer);
        });
        server.On<Message::CS_TakeAll>([](const auto& request, auto& reply) {
            Message::SC_TakeAll answer;
            proto::BagUpdateProto* loot = answer.add_updatelist();
            loot->set_uuid(request.uuid());
            // Removes exactly what the open-box reply put in, so the two handlers must change
            // together. The wood goes from slot 0 of the loot to slot 1 of the pockets, which
            // shows that the client follows the server's placement.
            game_test::AddEntry(loot->mutable_removelist(), 0, kWood, 4);
            game_test::AddEntry(loot->mutable_removelist(), 2, game_test::kStone, 3);
            proto::BagUpdateProto* pockets = answer.add_updatelist();
            pockets->set_uuid(kPocketsUuid);
            game_test::AddEntry(pockets->mutable_addlist(), 1, kWood, 4);
            game_test::AddEntry(pockets->mutable_addlist(), 2, game_test::kStone, 3);
            reply.Add(answer);
        });
        server.On<Message::CS_ChangeGearState>(
            [](const auto&, auto& reply) { reply.Add(Message::SC_ChangeGearState()); });
    }
    void TearDown() override {
        // The scene goes first, while what the base fixture set up for it still exists.
        SceneManager::Instance().DestroyCurrentScene();
        PackedSceneTest::TearDown();
    }

    // Enters the forest with `records` and waits until the player visits `target`.
    void Enter(const Message::SC_EnterScene& records, int64_t target) {
        server.Answer<Message::CS_EnterScene>(records);
        SceneManager::Instance().EnterScene(FieldConfig::Instance().GetItem(kForest));
        // The player is fetched after this wait, because it belongs to the scene that is being
        // entered.
        ASSERT_TRUE(StepUntil([] { return SceneManager::Instance().m_CurrentMapId == kForest; }));
        player = std::dynamic_pointer_cast<Player>(BasePlayer::self());
        ASSERT_TRUE(player);
        // 60 frames of 1/16 second give the player 3.75 seconds of game time to notice the target.
        ASSERT_TRUE(testing_support::FramesUntil([&] { return player->visitId() == target; }, 60, Frame))
            << "visiting " << player->visitId();
    }
    // A launcher frame with the scene's step, as the game manager gives it.
    static void Frame() {
        // Both calls get the same step, in seconds here and in milliseconds for the scene, so that
        // the two advance together.
        testing_support::LauncherFrame(kStep);
        SceneManager::Instance().Update(Launch::ToMilliseconds(kStep));
    }
    static bool Until(const std::function<bool()>& done) {
        // Meant for results that hang on a server reply, which can take an unknown number of
        // frames, so the limit is a time.
        return testing_support::StepUntil(done, std::chrono::seconds(10), Frame);
    }
    ActionType Current() const { return player->actionManager()->currentType(); }
    static std::shared_ptr<IEntity> InScene(int64_t uuid) {
        return SceneManager::Instance().scene()->FindEntity(uuid);
    }
    // From the player to the entity, on the ground.
    float Distance(int64_t uuid) const {
        // The entity must still be in the scene, so this cannot be asked about a felled tree.
        glm::vec3 from = player->view()->transform()->position();
        glm::vec3 to = InScene(uuid)->view()->transform()->position();
        from.y = to.y = 0.0f;
        return glm::distance(from, to);
    }
    static int Axe() {
        const auto axe = InventoryManager::Instance().equips()->Find(kAxeSlot);
        return axe ? axe->count() : 0;
    }

    std::shared_ptr<Player> player;
    std::atomic<int> logs{0};
};

TEST_F(InteractionRoadTest, ATreeOfThreeStepsFallsToThreeSwingsWhileTheButtonIsHeld) {
    Message::SC_EnterScene records;
    proto::ResourceProto* pine = records.add_resources();
    pine->set_uuid(kTree);
    pine->set_id(kSamplePine);
    // Tile (5, 4) has its centre at (2 * 5 + 1, 2 * 4 + 1) = (11, 9).
    pine->mutable_position()->set_x(5);  // (11, 0, 9), 2 from the born point
    pine->mutable_position()->set_y(4);
    pine->set_step(3);
    ASSERT_NO_FATAL_FAILURE(Enter(records, kTree));
    const int64_t exp = Account::Instance().exp;

    int swings = 0;
    // Counts a swing when its animation completes, because the tree must stand until the third one
    // has ended.
    player->actor()->onComplete.Add([&](const std::string& name) { swings += name == "famu" ? 1 : 0; });
    player->PreInteract();
    ASSERT_EQ(Current(), ActionType::PrepareOperate);
    // PrepareOperate covers the walk from 2 away to the tool's reach, and Collect takes over on
    // arrival.
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() == ActionType::Collect; }, 60, Frame));
    EXPECT_NEAR(Distance(kTree), 1.2f, 0.05f) << "walked to the tool's reach";
    EXPECT_TRUE(player->collecting) << "the button stays held";
    EXPECT_EQ(player->actor()->animName(), "famu");
    // Every swing sends its request at its start; the tree stands until the third one ends.
    ASSERT_TRUE(testing_support::FramesUntil(
        [&] {
            // Tested in each frame of the wait, so a tree that vanishes a swing too early is
            // caught. Three swings of 16 frames make 48, and two more frames are allowed as slack.
            EXPECT_TRUE(swings >= 3 || InScene(kTree)) << "gone after " << swings << " swings";
            return swings >= 3;
        },
        3 * 16 + 2, Frame));
    EXPECT_EQ(InScene(kTree), nullptr);
    EXPECT_EQ(Current(), ActionType::Collect) << "held on the felled tree";
    player->StopInteract();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() != ActionType::Collect; }, 2, Frame));

    // Stacks add up, so two replies already read 1 + 2 = 3: wait for the third reply's experience.
    ASSERT_TRUE(Until([&] { return logs == 3 && Account::Instance().exp == exp + 3 * 2; }));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 3}}));
    const auto sent = server.Requests<Message::CS_Collect>();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent) EXPECT_EQ(request.uuid(), kTree);
    EXPECT_EQ(Axe(), 57) << "one wear a granted swing";
}

TEST_F(InteractionRoadTest, ACorpseOpensOnItsFetchedBagAndTakingAllMovesItIntoThePockets) {
    Message::SC_EnterScene records;
    proto::CorpseProto* body = records.add_corpses();
    body->set_uuid(kBody);
    body->set_modelid(kSurvivor);
    // World units here and not a tile: (10.5, 0, 9) is 1.5 from the born point, so the player has
    // to walk to come within 1.
    body->mutable_pos()->set_x(10.5f);
    body->mutable_pos()->set_y(9.0f);
    ASSERT_NO_FATAL_FAILURE(Enter(records, kBody));

    player->PreInteract();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() == ActionType::OpenBox; }, 60, Frame));
    EXPECT_LE(Distance(kBody), 1.0f + 1e-3f) << "walked into reach";
    // The action has already started at this point, but the window waits for the bag in the
    // server's reply.
    ASSERT_TRUE(Until([] { return Opened<UIInventory>().has_value(); }));
    EXPECT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Box, kBody}));
    ASSERT_EQ(server.Requests<Message::CS_OpenBox>().size(), 1u);
    EXPECT_EQ(server.Requests<Message::CS_OpenBox>()[0].uuid(), kBody);
    EXPECT_EQ(Partner(), std::make_pair(kBody, ItemDragType::Box));
    EXPECT_EQ(Contents(kBody), (Stacks{{0, kWood, 4}, {2, game_test::kStone, 3}}));

    ItemManager::Instance().TakeAll();
    // The bag was not empty in the check above, so an empty one now means that the reply was
    // handled. The same reply carries the update of the pockets.
    ASSERT_TRUE(Until([] { return Contents(kBody).empty(); }));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{1, kWood, 4}, {2, game_test::kStone, 3}}));
    ASSERT_EQ(server.Requests<Message::CS_TakeAll>().size(), 1u);
    EXPECT_EQ(server.Requests<Message::CS_TakeAll>()[0].uuid(), kBody);
}

TEST_F(InteractionRoadTest, ALockThatNeedsNothingOpensWithOneGearRequestAndNoWindow) {
    Message::SC_EnterScene records;
    proto::GearProto* door = records.add_gears();
    door->set_uuid(kLock);
    door->set_id(kShelfDoor);
    door->mutable_position()->set_x(4);  // (9, 0, 10.5), its face towards the born point
    door->mutable_position()->set_y(5);
    // The offset counts from the tile's corner, not its centre: 2 * 4 + 1 = 9 and 2 * 5 + 0.5 =
    // 10.5.
    door->mutable_offset()->set_x(1.0f);
    door->mutable_offset()->set_y(0.5f);
    ASSERT_NO_FATAL_FAILURE(Enter(records, kLock));
    const auto record = std::dynamic_pointer_cast<GearVO>(InScene(kLock)->data());
    ASSERT_TRUE(record);

    player->PreInteract();
    ASSERT_TRUE(testing_support::FramesUntil([&] { return Current() == ActionType::OpenGear; }, 60, Frame));
    EXPECT_LE(Distance(kLock), 1.0f + 1e-3f) << "walked into reach";
    // The local record has changed by the time the action runs, before the test waits for the
    // request to reach the server.
    EXPECT_EQ(record->state(), 1);
    ASSERT_TRUE(Until([&] { return !server.Requests<Message::CS_ChangeGearState>().empty(); }));
    for (int i = 0; i < 16; ++i) Frame();  // a second on: nothing more is asked or opened
    // Read after the extra second, so a repeated request would be in the count.
    const auto sent = server.Requests<Message::CS_ChangeGearState>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), kLock);
    EXPECT_EQ(sent[0].mapid(), kForest);
    EXPECT_EQ(sent[0].state(), 1);
    EXPECT_FALSE(Opened<UIInventory>());
    // The partner is set to the lock although no inventory window opens.
    EXPECT_EQ(Partner(), std::make_pair(kLock, ItemDragType::Gear));
}

}  // namespace
