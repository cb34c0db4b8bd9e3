/*
 * Drives trips on the world map against a scripted server and checks the account, the path quad,
 * the huds and the requests sent. StartMoveToPoint takes the energy, draws the path, sends
 * CS_MoveToMap and leaves a handler waiting for the reply; a speed-up turns a walk into a run
 * through CS_RunInMidWay, and ticks carry the trip to its arrival. Replies are set with Answer
 * before the trip that asks for them. The server's list of requests grows through a test, so its
 * counts are cumulative.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "net/ServerTime.h"
#include "scene/MapMoveConst.h"
#include "scene/WorldFieldItem.h"
#include "startup/GameManager.h"
#include "support/scene/WorldMapTest.h"
#include "ui/framework/UIAdvancedConfirmTip.h"
#include "ui/meta/UIFieldInfo.h"
#include "ui/meta/UIMapMoving.h"
#include "ui/meta/UIStart.h"
#include "ui/meta/UIWorldHud.h"

namespace {

using namespace scene_test;
using game_test::EventRecorder;
using proto::Message;

// Running time is derived from the energy, not from the distance: 10 units cost 5 energy, and
// those 5 give 3 seconds. The walk times 196, 1956 and 19557 are not multiples of each other,
// because rounding up comes after the multiplication.
TEST(MapMoveConstTest, TripFiguresRoundEveryProductUp) {
    struct Case {
        float distance;
        int walkSeconds, runEnergy, runSeconds;
    };
    for (const Case& c : std::vector<Case>{{10, 196, 5, 3}, {100, 1956, 38, 21}, {1000, 19557, 362, 200}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(MapMoveConst::WalkSeconds(c.distance), c.walkSeconds);
        EXPECT_EQ(MapMoveConst::RunEnergy(c.distance), c.runEnergy);
        EXPECT_EQ(MapMoveConst::RunSeconds(c.runEnergy), c.runSeconds);
    }
    // The heights 50 and 0 do not count: only x and z enter, and the root of 36 + 64 is 10.
    EXPECT_FLOAT_EQ(MapMoveConst::Distance({0, 50, 0}, {6, 0, 8}), 10.0f) << "on the horizontal plane";
    // The rest of a walk: seconds left to energy, then energy to running seconds.
    struct Rest {
        int secondsLeft, energy, seconds;
    };
    // With 0 seconds left the rest still costs 1 energy and takes 1 second, so the figures do not
    // fall to 0. The speed-up test below relies on the row for 196.
    for (const Rest& r : std::vector<Rest>{{196, 5, 3}, {1, 2, 2}, {0, 1, 1}}) {
        SCOPED_TRACE(r.secondsLeft);
        EXPECT_EQ(MapMoveConst::RunRestEnergy(r.secondsLeft), r.energy);
        EXPECT_EQ(MapMoveConst::RunSeconds(r.energy), r.seconds);
    }
}

class WorldTravelTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // The clock runs on the client's ticks alone.
        server.setServerTime(std::nullopt);
        // Synced to a fixed start after the base SetUp, so a reach time such as Now() + 3 is
        // passed after a known number of ticked seconds.
        GameServer::Instance().serverTime().Sync(1000);
    }
    static int Now() { return static_cast<int>(TimeUtil::currentLocalTime()); }
    // Counts the handlers waiting for one reply id: 1 while a request is unanswered, 0 before it
    // is sent and after its reply, which is how the tests tell that an exchange is over.
    static size_t Handlers(uint32_t id) { return GameServer::Instance().handlerCount(id); }
    static const uint32_t kMoveReply;
    static const uint32_t kRunReply;
    // Reads the mesh's second vertex, which lies where the path starts. The quad is dereferenced,
    // so a path must be on the map when this is called.
    static glm::vec3 PathStart() {
        auto* filter = world().mapMovingQuad()->GetComponent<engine::MeshFilter>();
        return filter->sharedMesh()->vertices().at(1);
    }
    // 1 for a walk's look, 4 for a run's.
    static float PathScroll() {
        auto* renderer = world().mapMovingQuad()->GetComponent<engine::MeshRenderer>();
        return renderer->material()->GetFloat("_YScrollSpeed1");
    }
};
const uint32_t WorldTravelTest::kMoveReply = MessageUtil::ToID<Message::SC_MoveToMap>();
const uint32_t WorldTravelTest::kRunReply = MessageUtil::ToID<Message::SC_RunInMidWay>();

TEST_F(WorldTravelTest, AWalkReachesTheServerTicksEachSecondAndEndsOnArrival) {
    EnterWorldMap();
    Message::SC_MoveToMap ok;
    server.Answer<Message::CS_MoveToMap>(ok);
    EXPECT_EQ(Handlers(kMoveReply), 0u) << "nothing awaited before a request";

    EventRecorder ticks(EventConst::UPDATE_MOVE_TIME);
    const int reach = Now() + 3;
    world().StartMoveToPoint(kForest, WalkType::WALK, reach, 0);
    EXPECT_EQ(Handlers(kMoveReply), 1u);
    EXPECT_EQ(account().moveType, WalkType::WALK);
    EXPECT_EQ(account().toMapId, kForest);
    EXPECT_EQ(account().reachTime, reach);
    EXPECT_EQ(account().energy, 100) << "walking is free";
    ASSERT_NE(world().mapMovingQuad(), nullptr);
    EXPECT_EQ(PathScroll(), 1.0f);

    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_MoveToMap>().size() == 1; }));
    ASSERT_TRUE(StepUntil([&] { return Handlers(kMoveReply) == 0; })) << "the reply ends the wait";
    const auto request = server.Requests<Message::CS_MoveToMap>()[0];
    EXPECT_EQ(request.tomapid(), kForest);
    EXPECT_EQ(request.movetype(), 1);
    EXPECT_FALSE(request.has_needcostcoin());

    // Events raised while the trip was starting are dropped, so that one ticked second gives a
    // count of exactly 1.
    ticks.Clear();
    TickSeconds(1);
    EXPECT_EQ(ticks.count(), 1u);
    EXPECT_EQ(world().hud(kForest)->state(), WorldHubState::WORLDHUBSHOWWALK);
    EXPECT_EQ(world().hud(kHome)->state(), WorldHubState::WORLDHUBHIDE);
    // The hud that finds the reach time passed ends the trip; the timer stops with it.
    for (int i = 0; i < 6 && account().moveType != WalkType::STAY; ++i) TickSeconds(1);
    EXPECT_EQ(account().moveType, WalkType::STAY);
    EXPECT_EQ(account().currentMapId, kForest);
    EXPECT_EQ(world().hud(kForest)->state(), WorldHubState::WORLDHUBARRIVED);
    EXPECT_EQ(world().mapMovingQuad(), nullptr);
    EXPECT_FALSE(world().moveTimerRunning());
    const size_t atArrival = ticks.count();
    TickSeconds(3);
    EXPECT_EQ(ticks.count(), atArrival);
    EXPECT_EQ(world().GetMoveCostTime(), 0) << "never below 0";
}

TEST_F(WorldTravelTest, ARunTakesItsEnergyOrOpensTheOfferAndLeavesNoPath) {
    EnterWorldMap();
    server.Answer<Message::CS_MoveToMap>(Message::SC_MoveToMap());
    account().energy = 4;
    // The last argument is the energy the run costs: 4 held against 5 asked refuses the trip, and
    // nothing is charged or sent.
    world().StartMoveToPoint(kForest, WalkType::RUN, Now() + 3, 5);
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIAdvancedConfirmTip>()) << "the out-of-energy offer";
    EXPECT_EQ(account().moveType, WalkType::STAY);
    EXPECT_EQ(account().energy, 4);
    EXPECT_EQ(world().mapMovingQuad(), nullptr) << "the refused trip's path is gone";
    EXPECT_EQ(Handlers(kMoveReply), 0u) << "nothing sent, nothing awaited";

    // Exactly the price is enough: 5 held, 5 taken, 0 left. A run from standing goes out as
    // CS_MoveToMap with type 2, not as CS_RunInMidWay.
    account().energy = 5;
    world().StartMoveToPoint(kForest, WalkType::RUN, Now() + 3, 5);
    EXPECT_EQ(account().energy, 0);
    EXPECT_EQ(account().moveType, WalkType::RUN);
    ASSERT_NE(world().mapMovingQuad(), nullptr);
    EXPECT_EQ(PathScroll(), 4.0f);
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_MoveToMap>().size() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_MoveToMap>()[0].movetype(), 2);
    EXPECT_EQ(server.Requests<Message::CS_RunInMidWay>().size(), 0u);
}

TEST_F(WorldTravelTest, SpeedingUpAWalkRunsTheRestAndTheGuardHoldsFiveSeconds) {
    EnterWorldMap();
    server.Answer<Message::CS_MoveToMap>(Message::SC_MoveToMap());
    server.Answer<Message::CS_RunInMidWay>(Message::SC_RunInMidWay());
    world().StartMoveToPoint(kForest, WalkType::WALK, Now() + 196, 0);
    ASSERT_TRUE(StepUntil([&] { return Handlers(kMoveReply) == 0; }));
    const glm::vec3 walkStart = PathStart();
    const int now = Now();
    // Waiting for the reply may have used up some time, so the reach time is set again to leave
    // exactly 196 seconds. The rest then costs 5 energy, 100 down to 95, and 5 energy run for 3
    // seconds: now + 3.
    account().reachTime = now + 196;

    BroadcastEvent::Dispatch(EventConst::SPEED_UP_OR_ENTER, Args{});
    EXPECT_EQ(account().moveType, WalkType::RUN);
    EXPECT_EQ(account().energy, 95);
    EXPECT_EQ(account().reachTime, now + 3);
    EXPECT_EQ(Handlers(kRunReply), 1u);
    EXPECT_EQ(PathStart(), walkStart) << "the same ends keep the path; only its look changes";
    EXPECT_EQ(PathScroll(), 4.0f);
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_RunInMidWay>().size() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_RunInMidWay>()[0].ByteSizeLong(), 0u) << "sent with no field set";
    ASSERT_TRUE(StepUntil([&] { return Handlers(kRunReply) == 0; }));

    // Running: a press does nothing but start a new guard once the old one is gone.
    const size_t tickers = Ticker::LiveCount();
    BroadcastEvent::Dispatch(EventConst::SPEED_UP_OR_ENTER, Args{});
    EXPECT_EQ(Ticker::LiveCount(), tickers) << "the guard still holds";
    // Six seconds outlast the guard of five, whose ticker goes with it. The next press brings the
    // count back to the first figure, while energy and requests stay as they were: a press during
    // a run is not charged again.
    TickSeconds(6);
    EXPECT_EQ(Ticker::LiveCount(), tickers - 1) << "the guard is destroyed when it runs out";
    BroadcastEvent::Dispatch(EventConst::SPEED_UP_OR_ENTER, Args{});
    TickSeconds(1);
    EXPECT_EQ(Ticker::LiveCount(), tickers);
    EXPECT_EQ(account().energy, 95);
    EXPECT_EQ(server.Requests<Message::CS_RunInMidWay>().size(), 1u);
}

TEST_F(WorldTravelTest, ThePathIsRebuiltOnlyWhenItsEndsChange) {
    EnterWorldMap();
    world().GenerateMapMovingQuad({0, 0, 0}, {100, 0, 0}, WalkType::WALK);
    engine::GameObject* first = world().mapMovingQuad();
    ASSERT_NE(first, nullptr);
    // The lift of one unit is in the object's transform, not in the mesh, whose vertices keep the
    // height of the ends: the start below is read as (100, 0, 0).
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 1.0f);
    world().GenerateMapMovingQuad({0, 0, 0}, {100, 0, 0}, WalkType::RUN);
    EXPECT_EQ(world().mapMovingQuad(), first);
    EXPECT_EQ(PathScroll(), 4.0f);

    // Swapped ends count as a change although the length is the same, since the path has a
    // direction. From here on first is only compared, not dereferenced.
    world().GenerateMapMovingQuad({100, 0, 0}, {0, 0, 0}, WalkType::RUN);
    ASSERT_NE(world().mapMovingQuad(), nullptr);
    EXPECT_NE(world().mapMovingQuad(), first);
    EXPECT_EQ(PathStart(), glm::vec3(100, 0, 0));
    const auto* mesh = world().mapMovingQuad()->GetComponent<engine::MeshFilter>()->sharedMesh().get();
    // One quad for each four units: 100 / 4 = 25, each with 4 vertices and two triangles of 3
    // indices. A length of 3 leaves 0 quads, the case below.
    EXPECT_EQ(mesh->vertexCount(), 25u * 4u);
    EXPECT_EQ(mesh->triangles().size(), 25u * 6u);

    // Shorter than four units: no path, and the marker keeps its points.
    const auto points = world().mapMovingFigure()->GetComponent<UIMapMoving>()->points;
    engine::Log::Capture log;
    world().GenerateMapMovingQuad({0, 0, 0}, {3, 0, 0}, WalkType::WALK);
    EXPECT_EQ(world().mapMovingQuad(), nullptr);
    EXPECT_TRUE(log.Contains("number of quad equals to zero"));
    EXPECT_EQ(world().mapMovingFigure()->GetComponent<UIMapMoving>()->points, points);
}

TEST_F(WorldTravelTest, ARefusedTripOrRunLogsInAgain) {
    struct Case {
        const char* what;
        bool walking;
    };
    for (const Case& c : std::vector<Case>{{"a refused walk", false}, {"a refused run of the rest", true}}) {
        SCOPED_TRACE(c.what);
        // The case before ends logged out and may leave a trip on the account, so the login flag,
        // the move type and the current map are put back each time.
        GameManager::Instance().IsLogedIn = true;
        EnterWorldMap();
        Message::SC_MoveToMap moveReply;
        // A code other than 0 is a refusal. The second case needs its walk accepted with 0, so
        // that there is a walk whose rest can be run and then refused with 9.
        moveReply.set_code(c.walking ? 0 : 7);
        server.Answer<Message::CS_MoveToMap>(moveReply);
        Message::SC_RunInMidWay runReply;
        runReply.set_code(9);
        server.Answer<Message::CS_RunInMidWay>(runReply);
        account().moveType = WalkType::STAY;
        account().currentMapId = kHome;

        world().StartMoveToPoint(kFar, WalkType::WALK, Now() + 1956, 0);
        if (c.walking) {
            ASSERT_TRUE(StepUntil([&] { return Handlers(kMoveReply) == 0; }));
            EXPECT_TRUE(GameManager::Instance().IsLogedIn);
            world().SpeedUpMove(Args{});
        }
        ASSERT_TRUE(StepUntil([&] { return !GameManager::Instance().IsLogedIn; }));
        EXPECT_TRUE(UIManager::Instance().isUIShow<UIStart>());
        EXPECT_EQ(world().mapMovingQuad(), nullptr);
        EXPECT_EQ(Handlers(kMoveReply), 0u);
        EXPECT_EQ(Handlers(kRunReply), 0u);
        TickSeconds(6);  // the guard runs out
    }
}

TEST_F(WorldTravelTest, ARefillBuysAFullBarAndRunsOnlyWithTheCoins) {
    struct Case {
        const char* what;
        int64_t coins;
        WalkType from;
        size_t moves, runs;
    };
    const std::vector<Case> cases{
        {"too few coins", 24, WalkType::STAY, 0, 0},
        {"from standing", 25, WalkType::STAY, 1, 0},
        {"from a walk", 30, WalkType::WALK, 0, 1},
    };
    server.Answer<Message::CS_MoveToMap>(Message::SC_MoveToMap());
    server.Answer<Message::CS_RunInMidWay>(Message::SC_RunInMidWay());
    // Running totals, since the server keeps its requests from case to case: after the last case
    // they stand at 1 move and 1 run.
    size_t moves = 0;
    size_t runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account().coin = c.coins;
        account().energy = 10;
        account().moveType = c.from;
        const int reach = Now() + 20;
        // A refill costs 25 coins: 24 change nothing, 25 leave 0 and 30 leave 5. The run starts at
        // once and does not lower the filled bar; from standing it is sent as CS_MoveToMap, from a
        // walk as CS_RunInMidWay.
        world().RefillEnergyAndRun(c.from, 10, kFar, reach);
        moves += c.moves;
        runs += c.runs;
        if (c.coins < 25) {
            EXPECT_EQ(account().energy, 10);
            EXPECT_EQ(account().moveType, c.from);
            continue;
        }
        EXPECT_EQ(account().energy, account().fullEnergy);
        EXPECT_EQ(account().coin, c.coins - 25);
        EXPECT_EQ(account().moveType, WalkType::RUN);
        EXPECT_EQ(account().reachTime, reach);
        ASSERT_TRUE(StepUntil([&] {
            return server.Requests<Message::CS_MoveToMap>().size() == moves &&
                   server.Requests<Message::CS_RunInMidWay>().size() == runs;
        }));
        // Without a new move request in this case, back() would still be the one from the case
        // before.
        if (c.moves == 0) continue;
        EXPECT_EQ(server.Requests<Message::CS_MoveToMap>().back().movetype(), 2);
    }
}

TEST_F(WorldTravelTest, TappingTheFieldStoodOnEntersItAndOthersOpenTheirCard) {
    EnterWorldMap();
    auto forest = world().GetField(kForest);
    auto home = world().GetField(kHome);
    ASSERT_TRUE(forest && home);

    world().OnMouseUp(forest);
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIFieldInfo>());
    EXPECT_EQ(UIManager::Instance().GetWindow<UIFieldInfo>()->data()[0].GetObject<const FieldDD>(), forest);

    world().OnMouseUp(home);
    world().OnMouseUp(home);  // inside the guard
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_EnterScene>().size() >= 1; }));
    // One more frame gives a request from the second tap time to arrive, so a count of 1 means
    // that the guard held it back.
    StepFrame();
    ASSERT_EQ(server.Requests<Message::CS_EnterScene>().size(), 1u);
    EXPECT_EQ(server.Requests<Message::CS_EnterScene>()[0].mapid(), kHome);

    // Setting the move type by hand is enough for the map to treat the tap as made during a trip,
    // which it answers with an info line.
    account().moveType = WalkType::WALK;
    engine::Log::Capture log;
    world().OnMouseUp(forest);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "正在行进中"));
}

}  // namespace
