/*
 * Follows build requests from the player's action to the fake server and back. The client changes
 * its own home and pockets at once and sends the request; the tests check that local result, wait
 * until the reply has been handled, then check what was sent and what the reply changed. Most
 * server handlers answer with a refusal code, which is logged and leaves the local change
 * standing. Handlers are registered before the action that sends, and a log capture has to be open
 * before the reply arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "support/entity/BuildModeTest.h"

namespace {

using namespace build_test;
using game_test::kChest;
using game_test::kStone;
using game_test::kWood;
using proto::Message;

// The five requests reach the fake game server over HTTP; its replies come back through the transport.
class BuildRequestsTest : public BuildModeTest {
protected:
    // Looks at what reached the server, not at what the client has queued.
    template <class T>
    size_t Sent() const {
        return server.Requests<T>().size();
    }
    // Frames until the server has `count` requests of T and the client has handled every reply.
    template <class T>
    bool WaitFor(size_t count) {
        // Arrival alone is not enough: the reply may still be in flight or waiting in the message
        // queue, and checks made then would see the state before it. At least count is accepted,
        // so tests that need an exact number check it themselves.
        return StepUntil([&] {
            return Sent<T>() >= count && platform::HttpClient::Shared().inFlight() == 0 &&
                   GameServer::Instance().pendingMessages() == 0;
        });
    }
    template <class Request, class Reply>
    void Refuse(int code) {
        // Takes the code by value because the handler runs long after Refuse has returned. The
        // answer carries nothing but the code.
        server.On<Request>([code](const Request&, testing_support::FakeGameServer::Reply& reply) {
            Reply answer;
            answer.set_code(code);
            reply.Add(answer);
        });
    }
};

TEST_F(BuildRequestsTest, ConfirmedWallsAreSentAndLaidOneAfterAnotherUntilTheWoodRunsOut) {
    server.On<Message::CS_Build>(
        [](const Message::CS_Build& request, testing_support::FakeGameServer::Reply& reply) {
            Message::SC_Build answer;
            // Builds the uuid from the side: the wall on side 0 becomes 900 and the one on side 1
            // becomes 901, so both can be looked up below. The other fields echo the request.
            answer.set_uuid(900 + request.direction());
            answer.set_id(request.modelid());
            *answer.mutable_position() = request.position();
            answer.set_direction(request.direction());
            reply.Add(answer);
        });
    // One wood per wall: the count goes from 2 to 1 to 0, and the search for a third wall is what
    // runs short.
    EnterHome({{0, kWood, 2}});
    build().fsm()->SetState(BuildState::Build, kWall);
    ASSERT_EQ(build().buildTarget().position, kFloorTile);

    Settle();
    Raise(EventConst::BUILD_CONFIRM);
    EXPECT_EQ(State(), BuildState::Build) << "a second wall in hand at once";
    EXPECT_EQ(build().buildTarget().position, kFloorTile);
    EXPECT_EQ(build().buildTarget().direction, 1)
        << "the first side is taken by the wall waiting for its uuid";
    EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), 1);

    Settle();
    engine::Log::Capture log;
    // This wall is still built. The tip and the return to prepare come from trying to take up
    // another one without wood.
    Raise(EventConst::BUILD_CONFIRM);
    EXPECT_EQ(State(), BuildState::Prepare);
    EXPECT_EQ(TipCount(log), 1u);
    EXPECT_EQ(game_test::LastFloatTip(), "Need Wood");
    EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), 0);

    // The checks above did not wait for the server; those below need both replies.
    ASSERT_TRUE(WaitFor<Message::CS_Build>(2));
    const auto sent = server.Requests<Message::CS_Build>();
    ASSERT_EQ(sent.size(), 2u);
    // The index doubles as the expected side and as the offset of the uuid, so this also checks
    // the order of sending.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Int2::ConvertProto(&sent[i].position()), kFloorTile);
        EXPECT_EQ(sent[i].modelid(), kWall);
        EXPECT_EQ(sent[i].direction(), i);
        const auto wall = home().FindEntity(900 + i);
        ASSERT_NE(wall, nullptr) << "the reply makes the cached wall a scene entity";
        EXPECT_EQ(wall->data()->id(), kWall);
        EXPECT_NE(home().data()->buildings().Find(900 + i), nullptr);
    }
    // A confirmed wall waits in this cache for its uuid and leaves it with the reply.
    EXPECT_TRUE(home().buildedCache().empty());
}

TEST_F(BuildRequestsTest, ATurnInModifyIsSentAtOnceAndAMoveOnlyWhenConfirmed) {
    // The handler stays for the whole test, so the confirmed move further down is refused too and
    // is kept just the same.
    Refuse<Message::CS_BuildChange, Message::SC_BuildChange>(4);
    EnterHome({});
    Raise(EventConst::BUILD_FURNITURE_STATE);
    TapAt(TableTop(kTableTile));
    ASSERT_EQ(State(), BuildState::Modify);
    EXPECT_EQ(build().hud()->buildType(), UIBuildHud::BuildType::Modify);
    const auto table = home().FindEntity(kTableUuid);

    engine::Log::Capture log;
    Raise(EventConst::BUILD_ROTATE);
    // In Modify a turn is written to the record and sent without a confirm, here from direction 0
    // to 1.
    ASSERT_TRUE(WaitFor<Message::CS_BuildChange>(1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "改变建筑出错"));
    auto sent = server.Requests<Message::CS_BuildChange>();
    EXPECT_EQ(sent[0].uuid(), kTableUuid);
    EXPECT_EQ(Int2::ConvertProto(&sent[0].position()), kTableTile);
    EXPECT_EQ(sent[0].direction(), 1);
    EXPECT_EQ(home().data()->furnitures().Find(kTableUuid)->direction(), 1) << "a refusal rolls nothing back";
    EXPECT_EQ(FacingOf(table.get()), 1);

    Raise(EventConst::BUILD_MOVE);
    ASSERT_EQ(State(), BuildState::Change);
    EXPECT_EQ(build().hud()->buildType(), UIBuildHud::BuildType::BuildWithRotate);
    const Int2 to{4, 7};
    // In Change the tap and the turn move the view alone; the record keeps the old tile until the
    // confirm.
    TapAt(Ground(to));
    EXPECT_EQ(TileOf(table.get()), to);
    Raise(EventConst::BUILD_ROTATE);
    EXPECT_EQ(FacingOf(table.get()), 2);
    // Ten frames give a request sent too early the time to show up.
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_EQ(Sent<Message::CS_BuildChange>(), 1u) << "nothing is sent before the confirm";
    EXPECT_EQ(home().data()->furnitures().Find(kTableUuid)->position(), kTableTile);

    Raise(EventConst::BUILD_CONFIRM);
    EXPECT_EQ(State(), BuildState::Prepare);
    ASSERT_TRUE(WaitFor<Message::CS_BuildChange>(2));
    sent = server.Requests<Message::CS_BuildChange>();
    // A single request carries both the new tile and the turn from 1 to 2.
    EXPECT_EQ(sent[1].uuid(), kTableUuid);
    EXPECT_EQ(Int2::ConvertProto(&sent[1].position()), to);
    EXPECT_EQ(sent[1].direction(), 2);
    const auto record = home().data()->furnitures().Find(kTableUuid);
    EXPECT_EQ(record->position(), to);
    EXPECT_EQ(record->direction(), 2);
    EXPECT_EQ(TileOf(table.get()), to) << "prepare puts it back on its record, which moved";
}

TEST_F(BuildRequestsTest, CancellingAMovePutsTheFurnitureBackAndSendsNothing) {
    EnterHome({});
    Raise(EventConst::BUILD_FURNITURE_STATE);
    TapAt(TableTop(kTableTile));
    Raise(EventConst::BUILD_MOVE);
    const auto table = home().FindEntity(kTableUuid);
    TapAt(Ground({4, 7}));
    Raise(EventConst::BUILD_ROTATE);
    // Makes sure that the table did move; otherwise finding it on its old tile after the cancel
    // would prove nothing.
    ASSERT_EQ(TileOf(table.get()), Int2(4, 7));
    Raise(EventConst::BUILD_CANCEL);
    EXPECT_EQ(State(), BuildState::Prepare);
    EXPECT_EQ(TileOf(table.get()), kTableTile);
    EXPECT_EQ(FacingOf(table.get()), 0);
    for (int i = 0; i < 10; ++i) StepFrame();
    EXPECT_TRUE(server.Requests<Message::CS_BuildChange>().empty());
}

TEST_F(BuildRequestsTest, PuttingAwayReturnsTheTableToThePocketsAndTellsTheServer) {
    Refuse<Message::CS_BuildRecycle, Message::SC_BuildRecycle>(6);
    // With empty pockets the one chest counted below can have come from nowhere but the table.
    EnterHome({});
    game_test::EventRecorder putaway(EventConst::BUILD_PUTAWAY_SUCCESS);
    Raise(EventConst::BUILD_FURNITURE_STATE);
    TapAt(TableTop(kTableTile));
    // Opened before the event, so that the error logged with the reply is caught.
    engine::Log::Capture log;
    Raise(EventConst::BUILD_PUTAWAY);
    EXPECT_EQ(State(), BuildState::Prepare);
    EXPECT_EQ(putaway.count(), 1u);
    EXPECT_EQ(home().FindEntity(kTableUuid), nullptr);
    EXPECT_EQ(home().data()->furnitures().Find(kTableUuid), nullptr);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kChest), 1);
    ASSERT_TRUE(WaitFor<Message::CS_BuildRecycle>(1));
    EXPECT_EQ(server.Requests<Message::CS_BuildRecycle>()[0].uuid(), kTableUuid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "回收家具出错"));
    EXPECT_EQ(InventoryManager::Instance().GetCount(kChest), 1) << "a refusal rolls nothing back";
}

TEST_F(BuildRequestsTest, UpgradingReplacesTheFloorAndDemolishingRemovesIt) {
    Refuse<Message::CS_BuildUpgrade, Message::SC_BuildUpgrade>(2);
    Refuse<Message::CS_BuildDestroy, Message::SC_BuildDestroy>(3);
    // Four stone are exactly what the step to the stone floor costs: the count is 0 afterwards,
    // which sets up the failed upgrade below.
    EnterHome({{0, kStone, 4}});
    Raise(EventConst::BUILD_BUILDING_STATE);
    TapAt(Ground(kFloorTile));
    ASSERT_EQ(State(), BuildState::Upgrade);
    EXPECT_EQ(build().hud()->buildType(), UIBuildHud::BuildType::Upgrade);
    EXPECT_EQ(build().hud()->id(), kWoodFloor) << "the hud lists the next level's materials";
    // Kept for comparison: the upgrade puts a new entity in place under the same uuid, so looking
    // it up by uuid alone would not show the change.
    const auto before = home().FindEntity(kFloorUuid);

    engine::Log::Capture log;
    Raise(EventConst::BUILD_UPGRADE);
    EXPECT_EQ(State(), BuildState::Prepare);
    const auto after = home().FindEntity(kFloorUuid);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->data()->id(), kStoneFloor);
    EXPECT_EQ(TileOf(after.get()), kFloorTile);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kStone), 0);
    ASSERT_TRUE(WaitFor<Message::CS_BuildUpgrade>(1));
    EXPECT_EQ(server.Requests<Message::CS_BuildUpgrade>()[0].uuid(), kFloorUuid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "升级建筑出错"));

    // Without stone for another level, upgrading does nothing; demolishing needs nothing.
    TapAt(Ground(kFloorTile));
    ASSERT_EQ(State(), BuildState::Upgrade);
    Raise(EventConst::BUILD_UPGRADE);
    EXPECT_EQ(home().FindEntity(kFloorUuid), after);
    // The upgrade without stone has still closed the choice and gone back to prepare, so the floor
    // must be picked again before it can be demolished.
    TapAt(Ground(kFloorTile));
    Raise(EventConst::BUILD_DESTROY);
    EXPECT_EQ(State(), BuildState::Prepare);
    EXPECT_EQ(home().FindEntity(kFloorUuid), nullptr);
    EXPECT_EQ(home().data()->buildings().Find(kFloorUuid), nullptr);
    EXPECT_FALSE(home().data()->GetTile(kFloorTile)->m_Floor);
    ASSERT_TRUE(WaitFor<Message::CS_BuildDestroy>(1));
    EXPECT_EQ(server.Requests<Message::CS_BuildDestroy>()[0].uuid(), kFloorUuid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "销毁建筑出错"));
    // Checked last, after the later destroy request has arrived, so an upgrade sent without stone
    // would have been seen.
    EXPECT_EQ(Sent<Message::CS_BuildUpgrade>(), 1u);
}

}  // namespace
