/*
 * Loads the world map from small tables and checks what it builds: field models, HUDs, the trip's
 * path and marker, and pointers to guided fields off screen. The account and the camera are set up
 * before EnterWorldMap, since the load reads the trip from the account. Afterwards the tests
 * inspect the world singleton, leave and re-enter to see that models are pooled and handlers
 * dropped, and send view reports by broadcast. The last test runs the view listener alone, the
 * component that raises those same reports.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshFilter.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "framework/pool/PoolManager.h"
#include "scene/CameraManager.h"
#include "scene/SceneManager.h"
#include "scene/WorldFieldItem.h"
#include "scene/WorldObjectViewListener.h"
#include "support/game/FakeScene.h"
#include "support/scene/WorldMapTest.h"
#include "ui/framework/EventMouseListener.h"
#include "ui/meta/UIMapMoving.h"
#include "ui/meta/UIPointerItem.h"
#include "ui/meta/UIStart.h"
#include "ui/meta/UIWorldHud.h"

namespace {

using namespace scene_test;
using game_test::EventRecorder;

// Compares by component within 0.001, because transformed positions are floats and may miss an
// exact match.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

class WorldMapLoadTest : public WorldMapTest {
protected:
    // Gives null for a field that got no item, which the tests use as proof that a row was left
    // out. The map owns the item, so the pointer is good only until the map is left.
    static WorldFieldItem* Item(int id) {
        for (const auto& item : world().items())
            if (item->dd && item->dd->id == id) return item.get();
        return nullptr;
    }
    // An empty result means either no marker or a marker without a path, so tests that expect none
    // also check the marker's position.
    static std::vector<glm::vec3> MarkerPoints() {
        engine::GameObject* figure = world().mapMovingFigure();
        if (!figure) return {};
        return figure->GetComponent<UIMapMoving>()->points;
    }
};

TEST_F(WorldMapLoadTest, TheMapPlacesItsFieldsAndLogsTheRowsItCannotPlace) {
    // Entering from a scene: "player_died" comes while the scene is still there.
    SceneManager::Instance().setScene(std::make_unique<game_test::FakeScene>());
    // Notes whether a scene was still set when the event came. It is registered by address and
    // lives on the stack, so it must be unregistered before the test ends.
    struct Watch {
        bool sceneAtDeath = false;
        void On(const Args&) { sceneAtDeath = SceneManager::Instance().scene() != nullptr; }
    } watch;
    BroadcastEvent::Register("player_died", BroadcastEventHandler(&watch, &Watch::On));
    auto mail = world().redSpotMgr.GetRedSpot("mail");
    // Switched on first, so that finding it off afterwards shows the load cleared it.
    mail->setIsActive(true);
    // The camera rig is built before Init and the map load; the aim checked at the end is read
    // from this manager's state.
    engine::GameObject& cameraRoot = engine::GameObject::Create("GameCamera");
    engine::GameObject::Create("Lens", &cameraRoot.transform()).AddComponent<engine::Camera>();
    CameraManager::Instance().Init();

    engine::Log::Capture log;
    EnterWorldMap();
    BroadcastEvent::Unregister("player_died", BroadcastEventHandler(&watch, &Watch::On));
    EXPECT_TRUE(watch.sceneAtDeath);
    EXPECT_EQ(SceneManager::Instance().scene(), nullptr);
    EXPECT_FALSE(mail->IsActive()) << "badges are cleared at every world load";
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIStart>());

    ASSERT_EQ(world().items().size(), 3u) << "home, forest and far; the others are logged";
    // Each unusable row must lose its item and its HUD and leave a warning with its id, yet stay
    // in the field lookup. One bad row does not stop the others from loading.
    for (int id : {kNoModel, kBadPlace, kNotANumber, kNowhere}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Item(id), nullptr);
        EXPECT_EQ(world().hud(id), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "field " + std::to_string(id)));
        EXPECT_NE(world().GetField(id), nullptr) << "still a field of the map";
    }
    // Contrast with the rows above: the bunker is not even a field of this map, so the lookup
    // itself gives null.
    EXPECT_EQ(world().GetField(kBunker), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GameScene"));

    WorldFieldItem* forest = Item(kForest);
    ASSERT_TRUE(forest && forest->transform());
    EXPECT_TRUE(Near(forest->transform()->position(), {10, 0, 0}));
    EXPECT_TRUE(Near(forest->transform()->localScale(), {2, 2, 2}));
    ASSERT_NE(forest->viewListener(), nullptr) << "guided";
    EXPECT_EQ(forest->viewListener()->id, kForest);
    EXPECT_EQ(Item(kFar)->viewListener(), nullptr);
    EXPECT_FLOAT_EQ(Item(kHome)->transform()->localPosition().y, 3.0f) << "the home field sits higher";
    // The target moves from the outer HUD to the inner one, so exactly one of the two follows the
    // field.
    EXPECT_EQ(world().hud(kForest)->target(), nullptr) << "handed to the hud's follower";
    EXPECT_EQ(world().hud(kForest)->hud()->target.get(), forest->transform());

    States* fsm = CameraManager::Instance().fsm();
    ASSERT_NE(fsm->CurrentState(), nullptr);
    // The state's data is untyped; As gives null if it holds something other than a vector, hence
    // the assertion before it is read.
    const auto* aim = fsm->CurrentState()->Data().As<glm::vec3>();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(Near(*aim, {0, 0, 400})) << "over the field stood on";
}

TEST_F(WorldMapLoadTest, EachLoadShowsTheTripAsTheAccountHasIt) {
    // One trip as the account holds it, and what the map should show for it. pathStart is compared
    // only when a path is expected.
    struct Case {
        const char* what;
        WalkType type;
        int toMapId;
        WorldHubState destination;
        bool path;
        glm::vec3 pathStart;
    };
    // Home lies at the origin and the far field at x = 100. Walking draws the path from the origin
    // and running draws it from x = 100, so the two differ in direction as well as in HUD state.
    // Standing has no path, but the target field still shows the arrived state.
    const std::vector<Case> cases{
        {"standing", WalkType::STAY, kForest, WorldHubState::WORLDHUBARRIVED, false, {}},
        {"walking", WalkType::WALK, kFar, WorldHubState::WORLDHUBSHOWWALK, true, {0, 0, 0}},
        {"running, drawn from the destination",
         WalkType::RUN,
         kFar,
         WorldHubState::WORLDHUBSHOWRUN,
         true,
         {100, 0, 0}},
        {"a motor walk is a walk",
         WalkType::MOTORWALK,
         kFar,
         WorldHubState::WORLDHUBSHOWWALK,
         true,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account must be filled before the load, which turns these values into the HUD states
        // and the path.
        account().moveType = c.type;
        account().currentMapId = kHome;
        account().toMapId = c.toMapId;
        // Far ahead: the server clock runs with the frames stepped while the load's workers finish.
        account().reachTime = static_cast<int>(TimeUtil::currentLocalTime()) + 30 * 24 * 3600;
        EnterWorldMap();
        EXPECT_EQ(world().hudCount(), 3u);
        EXPECT_EQ(world().hud(c.toMapId)->state(), c.destination);
        // Only the target field's HUD shows a state; the other two stay hidden whatever the kind
        // of trip.
        for (int other : {kHome, kForest, kFar}) {
            if (other == c.toMapId) continue;
            EXPECT_EQ(world().hud(other)->state(), WorldHubState::WORLDHUBHIDE);
        }
        ASSERT_EQ(world().mapMovingQuad() != nullptr, c.path);
        if (c.path) {
            auto* filter = world().mapMovingQuad()->GetComponent<engine::MeshFilter>();
            // The second vertex of the path's mesh lies at its start, which tells the drawing
            // direction.
            EXPECT_TRUE(Near(filter->sharedMesh()->vertices().at(1), c.pathStart));
            // The trip is 100 units long: 100 / 4 gives 25 points, and the end point would have
            // been the 26th.
            EXPECT_EQ(MarkerPoints().size(), 25u) << "a point every four units, the end left out";
        } else {
            // The one point is where the player stands: at its next fixed step the marker is put on it and
            // keeps no path.
            Frames(3);
            EXPECT_TRUE(MarkerPoints().empty());
            EXPECT_TRUE(Near(world().mapMovingFigure()->transform().localPosition(), {0, 15, 0}))
                << "the marker stands on the home";
        }
    }
}

TEST_F(WorldMapLoadTest, LeavingTheMapTakesItsModelsHudsAndHandlersAlong) {
    EnterWorldMap();
    // Kept as a raw pointer across the departure. That works because the model is handed back to
    // the pool and not destroyed.
    engine::GameObject* model = Item(kForest)->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(BroadcastEvent::HandlerCount(EventConst::SPEED_UP_OR_ENTER), 1u);
    SceneManager::Instance().DestroyCurrentScene();
    EXPECT_TRUE(world().items().empty());
    EXPECT_EQ(world().hudCount(), 0u);
    // A handler left behind would act on a map that is gone, and the next entry would add a second
    // one.
    EXPECT_EQ(BroadcastEvent::HandlerCount(EventConst::SPEED_UP_OR_ENTER), 0u);
    EXPECT_EQ(BroadcastEvent::HandlerCount(EventConst::DESTORY_WORLD_HUD), 0u);
    EXPECT_EQ(model->transform().parent(), &PoolManager::poolContainer().transform()) << "back in its pool";

    // Back again: the pooled models come back with one live listener each.
    EnterWorldMap();
    // The same counts as after a first entry: nothing was doubled by leaving and coming back.
    EXPECT_EQ(world().items().size(), 3u);
    EXPECT_EQ(BroadcastEvent::HandlerCount(EventConst::SPEED_UP_OR_ENTER), 1u);
    Frames(2);
    for (const auto& item : world().items()) {
        ASSERT_NE(item->model(), nullptr);
        // Pooled models keep their components, so a listener left on from the first visit would
        // make this 2 and one click would be handled twice.
        EXPECT_EQ(item->model()->GetComponents<EventMouseListener>().size(), 1u);
    }
}

TEST_F(WorldMapLoadTest, AGuidedFieldOffScreenGetsAPointerAndBadReportsAreDropped) {
    EnterWorldMap();
    engine::Transform* forest = Item(kForest)->transform();
    // The arguments are the off-screen flag, the field id and the field's transform. True asks for
    // a pointer that aims at that transform.
    BroadcastEvent::Dispatch(EventConst::WORLD_OBJECT_IN_VIEW,
                             Args{true, kForest, Arg::Object(engine::Ref<engine::Transform>(forest))});
    auto pointer = world().pointer(kForest);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->target.get(), forest);
    EXPECT_TRUE(pointer->selfVisible());
    // Coming back into view hides the pointer but keeps the object, so the next report can show it
    // again.
    BroadcastEvent::Dispatch(EventConst::WORLD_OBJECT_IN_VIEW,
                             Args{false, kForest, Arg::Object(engine::Ref<engine::Transform>(forest))});
    EXPECT_EQ(world().pointer(kForest), pointer) << "one pointer per field";
    EXPECT_FALSE(pointer->selfVisible());

    // In order: null arguments, an empty list, a missing transform, a text as the flag, a text as
    // the id, and a number where the transform belongs. The handler has to check both count and
    // types before using them.
    const std::vector<Args> bad{Args(nullptr),
                                Args{},
                                Args{true, kFar},
                                Args{"yes", kFar, Arg::Object(engine::Ref<engine::Transform>(forest))},
                                Args{true, "far", Arg::Object(engine::Ref<engine::Transform>(forest))},
                                Args{true, kFar, 12}};
    engine::Log::Capture log;
    for (const Args& args : bad) BroadcastEvent::Dispatch(EventConst::WORLD_OBJECT_IN_VIEW, args);
    EXPECT_EQ(world().pointer(kFar), nullptr);
    // One warning per bad report, so none is dropped silently and none is reported twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), bad.size());
}

TEST_F(WorldMapLoadTest, TheViewListenerReportsOnlyChangesOfTheOffScreenFlag) {
    engine::GameObject& lens = engine::GameObject::Create("Lens");
    auto& camera = lens.AddComponent<engine::Camera>();
    // Ten units back from the origin, where the field starts, which puts the field in front of the
    // camera.
    lens.transform().setPosition({0, 0, -10});
    engine::GameObject& field = engine::GameObject::Create("Field");
    auto& listener = field.AddComponent<WorldObjectViewListener>();
    listener.id = kForest;
    EventRecorder views(EventConst::WORLD_OBJECT_IN_VIEW);

    // The listener starts out as on screen, so a first frame that agrees with this is no change
    // and raises nothing.
    Frames(2);
    EXPECT_EQ(views.count(), 0u) << "no camera: on screen";
    listener.camera = engine::Ref<engine::Camera>(&camera);
    Frames(2);
    EXPECT_EQ(views.count(), 0u) << "in front of the camera";
    // 500 units to the side is well out of view. Three frames pass and one event is expected,
    // because the later frames find the flag unchanged.
    field.transform().setPosition({500, 0, 0});
    Frames(3);
    ASSERT_EQ(views.count(), 1u);
    // The same three arguments that the map reads in the test before: flag, id, transform.
    EXPECT_TRUE(views.calls()[0][0].GetBool()) << "off screen";
    EXPECT_EQ(views.calls()[0][1].GetInt(), kForest);
    EXPECT_EQ(views.calls()[0][2].As<engine::Ref<engine::Transform>>()->get(), &field.transform());
    // Back at the origin the flag flips again, which gives the second and last event, now with
    // false.
    field.transform().setPosition({0, 0, 0});
    Frames(1);
    ASSERT_EQ(views.count(), 2u);
    EXPECT_FALSE(views.calls()[1][0].GetBool());
}

}  // namespace
