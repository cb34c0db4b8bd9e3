/*
 * Drives the live SceneManager, WorldManager and Account singletons against a fake server and fake
 * scenes, then checks requests, events and update order. A test hands its scene over with
 * setScene, steps Update or the ticker, and reads back what its entities wrote into a vector owned
 * by the test. The entities keep a reference to that vector, so it must outlive the scene that
 * holds them. Two entity kinds change the scene's list from inside their own update, which pins
 * down how the running loop copes with additions and removals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"
#include "scene/SceneManager.h"
#include "scene/WalkType.h"
#include "scene/WorldManager.h"
#include "support/game/FakeScene.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using proto::Message;

class SceneManagerTest : public GameNetTest {
protected:
    SceneManager& scenes = SceneManager::Instance();
};

// Counts its updates and destruction; may take itself out of the scene while it updates.
class CountingEntity : public FakeEntity {
public:
    // The vector is kept by reference and the scene as a raw pointer, so both must outlive the
    // entity. With a null leaveFrom the entity stays listed.
    CountingEntity(int64_t uuid, std::vector<int64_t>& order, BaseScene* leaveFrom = nullptr)
        : FakeEntity(uuid, nullptr), m_Order(order), m_LeaveFrom(leaveFrom) {}
    // The turn is recorded before the entity leaves, so its uuid appears in the order even on the
    // update that removes it.
    void Update(uint32_t) override {
        m_Order.push_back(uuid());
        if (m_LeaveFrom) m_LeaveFrom->RemoveEntityBy(uuid());
    }
    void Destroy() override { ++destroyed; }
    int destroyed = 0;

private:
    std::vector<int64_t>& m_Order;
    BaseScene* m_LeaveFrom;
};

TEST_F(SceneManagerTest, EnterHomeAsksTheServerForTheHomeFieldOnce) {
    // Set to true first, so that the false checked below can come only from EnterHome.
    scenes.isFromStart = true;
    scenes.EnterHome();
    scenes.EnterHome();  // a second request waits on the same handler
    EXPECT_FALSE(scenes.isFromStart);
    const uint32_t reply = MessageUtil::ToID<Message::SC_EnterScene>();
    // Two entries share one reply handler, although both requests reach the server. A second
    // registration would make this count 2.
    EXPECT_EQ(GameServer::Instance().handlerCount(reply), 1u);
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_EnterScene>().size() == 2; }));
    EXPECT_EQ(server.Requests<Message::CS_EnterScene>()[0].mapid(), 100);
    EXPECT_TRUE(server.Requests<Message::CS_EnterScene>()[0].ishome());

    // The reply is fed straight into the client's receive path, and the frame stepped after it
    // lets the handler run and drop itself.
    testing_support::FakeGameServer::Reply frames;
    frames.Add(Message::SC_EnterScene());
    GameServer::Instance().DataRecived(frames.batch());
    StepFrame();
    EXPECT_EQ(GameServer::Instance().handlerCount(reply), 0u);  // one reply per entry
}

TEST_F(SceneManagerTest, WithoutAHomeFieldTheEntryIsLoggedAndNothingIsSent) {
    // Replaces the field table with a single row that is not a home, so the lookup finds nothing
    // to enter.
    FieldConfig::Instance().Initialize(R"({"fields":[{"id":107,"isHome":false}]})");
    engine::Log::Capture log;
    scenes.EnterHome();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no home field"));
    EXPECT_EQ(GameServer::Instance().handlerCount(MessageUtil::ToID<Message::SC_EnterScene>()), 0u);
}

TEST_F(SceneManagerTest, ScenesUpdateFromTheLastEntityAndAreDestroyedOnce) {
    std::vector<int64_t> order;
    auto scene = std::make_unique<FakeScene>();
    auto first = std::make_shared<CountingEntity>(1, order);
    // The raw pointer stays good after the later std::move, because moving a unique_ptr hands over
    // ownership and leaves the scene at its address.
    auto leaving = std::make_shared<CountingEntity>(2, order, scene.get());
    auto last = std::make_shared<CountingEntity>(3, order);
    for (const auto& entity : {first, leaving, last}) scene->AddEntity(entity);
    scene->AddEntity(std::make_shared<CountingEntity>(3, order));  // a listed uuid: ignored
    scenes.setScene(std::move(scene));

    scenes.Update(16);
    // Entity 2 removes itself in the middle of the pass and entity 1 still gets its turn. If the
    // duplicate 3 had been accepted, it would show up here as a second 3.
    EXPECT_EQ(order, (std::vector<int64_t>{3, 2, 1}));
    EXPECT_EQ(scenes.scene()->FindEntity(2), nullptr);
    EXPECT_EQ(scenes.scene()->entitys().size(), 2u);

    EventRecorder hud(EventConst::DESTORY_WORLD_HUD);
    // The HUD event goes out on both calls, even with no scene left, while the entities' counters
    // stay at 1.
    scenes.DestroyCurrentScene();
    scenes.DestroyCurrentScene();
    EXPECT_EQ(hud.count(), 2u);
    EXPECT_EQ(scenes.scene(), nullptr);
    EXPECT_EQ(first->destroyed, 1);
    EXPECT_EQ(last->destroyed, 1);
    EXPECT_EQ(leaving->destroyed, 1);  // taken out alive, it still goes with the scene
}

// Runs a change of the scene's list during its own update, once.
class ActingEntity : public FakeEntity {
public:
    ActingEntity(int64_t uuid, std::vector<int64_t>& order) : FakeEntity(uuid, nullptr), m_Order(order) {}
    void Update(uint32_t) override {
        m_Order.push_back(uuid());
        // The action is moved out before it runs, so it fires once and the second update is plain.
        // The local copy also keeps the callable alive if the action takes this entity out of the
        // scene.
        if (auto act = std::exchange(onUpdate, nullptr)) act();
    }
    void Destroy() override {}
    std::function<void()> onUpdate;

private:
    std::vector<int64_t>& m_Order;
};

TEST_F(SceneManagerTest, AnEntityChangingTheListWhileTheSceneUpdatesChangesOnlyTheTurnsStillToCome) {
    // One scenario: the acting entity, what it does to the list in its turn, and the uuids
    // expected from the first and the second update.
    struct Case {
        const char* what;
        int actor;  // uuid, 1 to 4; updates run from 4 to 1
        std::function<void(BaseScene&, std::vector<int64_t>&)> act;
        std::vector<int64_t> first;
        std::vector<int64_t> second;
    };
    // Turns run 4, 3, 2, 1. When 4 removes 2, that turn is lost and 1 still follows. When 2
    // removes 3, which has already run, the first pass is unchanged and the second is 4, 2, 1. An
    // added 5 joins the end of the list, so it waits and then leads the next pass. When 3 removes
    // 4, itself and 1, only 2 is left to run.
    const std::vector<Case> cases{
        {"takes out one still to come",
         4,
         [](BaseScene& s, auto&) { s.RemoveEntityBy(2); },
         {4, 3, 1},
         {4, 3, 1}},
        {"takes out one already done",
         2,
         [](BaseScene& s, auto&) { s.RemoveEntityBy(3); },
         {4, 3, 2, 1},
         {4, 2, 1}},
        {"adds one, which waits",
         3,
         [](BaseScene& s, auto& order) { s.AddEntity(std::make_shared<ActingEntity>(5, order)); },
         {4, 3, 2, 1},
         {5, 4, 3, 2, 1}},
        {"takes out several and itself",
         3,
         [](BaseScene& s, auto&) {
             for (int64_t uuid : {4, 3, 1}) s.RemoveEntityBy(uuid);
         },
         {4, 3, 2},
         {2}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> order;
        auto scene = std::make_unique<FakeScene>();
        // Taken before ownership moves to the manager, so the action can still reach the scene.
        BaseScene& live = *scene;
        for (int64_t uuid = 1; uuid <= 4; ++uuid) {
            auto entity = std::make_shared<ActingEntity>(uuid, order);
            // Captures the locals of this iteration by reference, which holds because the scene is
            // destroyed before the iteration ends.
            if (uuid == c.actor) entity->onUpdate = [&live, &order, &c] { c.act(live, order); };
            scene->AddEntity(entity);
        }
        scenes.setScene(std::move(scene));
        scenes.Update(16);
        EXPECT_EQ(order, c.first) << c.what;
        order.clear();
        scenes.Update(16);
        EXPECT_EQ(order, c.second) << c.what;
        scenes.DestroyCurrentScene();
    }
}

TEST_F(SceneManagerTest, ALoadedSceneRestartsTheSurvivalMeters) {
    scenes.OnLoadSceneComplete();  // before any login: nothing to start
    Account::Instance().OnLogin(LoginReply());
    EventRecorder ticks(EventConst::UPDATE_CONSUME_HUNGER_TIME);
    scenes.OnLoadSceneComplete();
    TickSeconds(2);
    EXPECT_EQ(ticks.count(), 2u);
}

TEST_F(SceneManagerTest, TheTripTimerTicksEachSecondAndReviveSendsThePlayerHome) {
    EventRecorder figure(EventConst::REFRESH_MAP_MOVING_FIGURE);
    EventRecorder moved(EventConst::UPDATE_MOVE_TIME);
    Account& account = Account::Instance();
    // Puts a running trip into the account before the timer starts.
    account.moveType = WalkType::RUN;
    account.currentMapId = 107;
    account.reachTime = 99;
    WorldManager::Instance().StartCountingMoveTime();
    EXPECT_EQ(figure.count(), 1u);
    // Three steps of 16 make 48 milliseconds, well short of the first second.
    for (int i = 0; i < 3; ++i) Ticker::Tick(16);
    EXPECT_EQ(moved.count(), 0u) << "the first tick comes after a second";
    TickSeconds(3);
    ASSERT_EQ(moved.count(), 3u);
    EXPECT_TRUE(moved.calls()[0].IsNull());

    WorldManager::Instance().ReviveBackToBornPlace();
    EXPECT_EQ(account.moveType, WalkType::STAY);
    // Field 100 is the one EnterHome asks for, so reviving sets both the current and the target
    // map to the home and clears the trip.
    EXPECT_EQ(account.currentMapId, 100);
    EXPECT_EQ(account.toMapId, 100);
    EXPECT_EQ(account.reachTime, 0);
    TickSeconds(2);
    EXPECT_EQ(moved.count(), 3u) << "no trip, no ticks";
}

}  // namespace
