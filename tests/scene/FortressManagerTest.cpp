/*
 * Sends gear state changes to a fake server and follows each from the list of awaited requests to
 * its reply, and from there to the gear's state. The manager and the scene model hold the same
 * wire records, so a change made through one is seen through the other. A reply carries just a
 * code, which is why the awaited list matters: without an entry there, a refusal can't be tied to
 * a gear.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/GearConfig.h"
#include "engine/Log.h"
#include "net/GameServer.h"
#include "scene/FortressManager.h"
#include "scene/GearVO.h"
#include "scene/SceneVO.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace game_test;
using proto::Message;

constexpr int64_t kLockUuid = 7001;
constexpr int64_t kElevatorUuid = 7002;

// The gears of one bunker floor in the manager and in the scene model, made from the same wire records, with
// the fake server answering every gear request with the code of `code`.
class FortressManagerTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        scene_test::LoadSceneTables();
        fortress = &FortressManager::Instance();  // on the connection of this test's engine
        // `code` is read when a request is answered, not when it is sent, so a test has to settle
        // one request before it changes the code for the next.
        server.On<Message::CS_ChangeGearState>([this](const auto&, auto& reply) {
            Message::SC_ChangeGearState answer;
            answer.set_code(code);
            reply.Add(answer);
        });
    }

    // Enters a floor in a fixed order: the gear list is replaced and the old rooms are cleared
    // before the gears add theirs. The records are moved into the scene model last, since the loop
    // still needs them, and both sides end up pointing at the same ones.
    void Enter(std::vector<std::shared_ptr<proto::GearProto>> gears) {
        fortress->RefreshGearDictInfo(gears);
        fortress->ClearRoomList();
        for (const auto& gear : gears) fortress->InitGearProtoInfo(gear);
        SceneProto proto;
        proto.id = 107;
        proto.gears = std::move(gears);
        model = std::make_shared<SceneVO>(std::move(proto));
    }

    // Frames until every request sent has its reply handled.
    bool Settle() {
        // An empty awaited list isn't enough on its own, as messages may still be waiting to be
        // handled. Callers assert the result, which is false if this state isn't reached.
        return StepUntil(
            [&] { return fortress->awaited().empty() && GameServer::Instance().pendingMessages() == 0; });
    }

    size_t Sent() const { return server.Requests<Message::CS_ChangeGearState>().size(); }

    FortressManager* fortress = nullptr;
    std::shared_ptr<SceneVO> model;
    std::atomic<int> code{0};
};

TEST_F(FortressManagerTest, OnlyARequestEqualToOneAwaitingItsReplyIsDropped) {
    Enter({scene_test::GearRecord(kLockUuid, 40002), scene_test::GearRecord(kElevatorUuid, 40001)});
    struct Step {
        int64_t uuid;
        int state;
        bool sent;
    };
    const std::vector<Step> steps{
        {kLockUuid, 1, true},     {kLockUuid, 1, false},  // the same, still awaited
        {kElevatorUuid, 1, true}, {kLockUuid, 1, false},  // A, B, A: the first A still waits
        {kLockUuid, 0, true},                             // another state is another request
    };
    size_t expected = 0;
    // No frame runs between the steps, so no reply can clear an entry midway. Three of the five go
    // out, and a duplicate is found even when another gear's request came in between.
    for (const Step& step : steps) {
        fortress->SendGearState(107, step.uuid, step.state, "");
        if (step.sent) ++expected;
    }
    EXPECT_EQ(fortress->awaited().size(), expected);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Sent(), expected);
    const auto requests = server.Requests<Message::CS_ChangeGearState>();
    EXPECT_EQ(requests[0].id(), kLockUuid);
    EXPECT_EQ(requests[0].mapid(), 107);
    EXPECT_EQ(requests[0].state(), 1);
    EXPECT_EQ(requests[1].id(), kElevatorUuid);
    EXPECT_EQ(requests[2].state(), 0);

    fortress->SendGearState(107, kLockUuid, 1, "");  // answered: asked again
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent(), expected + 1);
}

TEST_F(FortressManagerTest, TheItemsHandedInGoWithTheRequest) {
    Enter({scene_test::GearRecord(kLockUuid, 40002)});
    proto::ItemProto plank;
    plank.set_uuid(31);
    plank.set_id(100003);
    plank.set_count(2);
    // The map id comes from the argument: 108 is sent although the floor was entered as 107. Two
    // equal items stay two entries of 2 and aren't merged into one of 4.
    fortress->SendGearState(108, kLockUuid, 1, "", {plank, plank});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Sent(), 1u);
    const auto request = server.Requests<Message::CS_ChangeGearState>()[0];
    ASSERT_EQ(request.itemlist_size(), 2);
    EXPECT_EQ(request.itemlist(1).id(), 100003);
    EXPECT_EQ(request.itemlist(1).count(), 2);
    EXPECT_EQ(request.mapid(), 108);
}

TEST_F(FortressManagerTest, ARefusedChangeClosesTheGearForTheManagerAndTheSceneAlike) {
    Enter({scene_test::GearRecord(kLockUuid, 40002), scene_test::GearRecord(kElevatorUuid, 40001)});
    const auto ours = fortress->GetGearInfo(kLockUuid);
    const auto scenes = model->gears().Find(kLockUuid);
    ASSERT_TRUE(ours && scenes);
    ASSERT_EQ(ours->proto(), scenes->proto()) << "one wire record behind both";

    scenes->setState(1);  // opened locally before asking, as the lock panel does
    EXPECT_EQ(ours->state(), 1);
    code = 0;
    fortress->SendGearState(107, kElevatorUuid, 1, "");
    ASSERT_TRUE(Settle());
    code = 12;
    engine::Log::Capture log;
    fortress->SendGearState(107, kLockUuid, 1, "");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SC_ChangeGearState.code = 12"));
    EXPECT_EQ(ours->state(), 0);
    EXPECT_EQ(scenes->state(), 0);
    // Its request for state 1 was accepted, yet the record still reads 0: an accepted reply
    // doesn't write the state, while a refused one sets it to 0.
    EXPECT_EQ(model->gears().Find(kElevatorUuid)->state(), 0) << "untouched";
}

TEST_F(FortressManagerTest, AReplyForNoKnownGearIsLoggedAndDropped) {
    Enter({scene_test::GearRecord(kLockUuid, 40002, 1)});
    engine::Log::Capture log;
    Message::SC_ChangeGearState refused;
    refused.set_code(3);
    Deliver(refused);  // nothing asked
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no request waits for"));

    code = 4;
    // A request for an unknown gear is still sent and awaited; it is the refusal that finds no
    // gear to close. The lock keeps its state 1, so the refusal wasn't applied to the wrong gear.
    fortress->SendGearState(107, 999, 1, "");  // not a gear of this floor
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not in this scene"));
    EXPECT_EQ(fortress->GetGearInfo(kLockUuid)->state(), 1);
}

TEST_F(FortressManagerTest, EnteringAFloorForgetsTheAwaitedRequestsAndRevealsTheRoomsOfOpenGears) {
    Enter({scene_test::GearRecord(kLockUuid, 40002)});
    // Holding the server keeps the first request unanswered while the floor changes. Were its
    // entry to survive, the equal request on the new floor would be dropped as a duplicate; both
    // arriving after the release, a count of 2, shows that it wasn't.
    server.Hold();
    fortress->SendGearState(107, kLockUuid, 1, "");
    EXPECT_EQ(fortress->awaited().size(), 1u);

    engine::Log::Capture log;
    Enter({scene_test::GearRecord(kLockUuid, 40002, 1), scene_test::GearRecord(kElevatorUuid, 40001, 1),
           scene_test::GearRecord(7003, 49999)});
    EXPECT_TRUE(fortress->awaited().empty());
    EXPECT_EQ(fortress->GetShowRoomList(), (std::vector<int>{12, 13})) << "the elevator lights no room";
    EXPECT_EQ(fortress->GetGearInfo(7003), nullptr) << "no table row";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "49999"));

    fortress->SendGearState(107, kLockUuid, 1, "");
    EXPECT_EQ(fortress->awaited().size(), 1u) << "asked again on the new floor";
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return Sent() == 2; }));
}

}  // namespace
