/*
 * Builds gears from table rows and wire records, gives them a packed gate model and drives the
 * doors inside it. A gear's row and state decide how its doors start, and a door that opens
 * reports back by sending a request to the fake server and fade-out events for the connected
 * rooms. The models come from a pool, so a door can start from whatever pose its last use left.
 * Assets, tables and the current map have to be in place before the first gear is placed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/GearConfig.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/EventConst.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "net/GameServer.h"
#include "scene/DarkRoom.h"
#include "scene/FortressDoor.h"
#include "scene/FortressManager.h"
#include "scene/Gear.h"
#include "scene/GearVO.h"
#include "scene/GearView.h"
#include "scene/NormalDoor.h"
#include "scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"
#include "support/game/GameNetTestSupport.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace game_test;
using engine::GameObject;
using proto::Message;

constexpr int kLock = 40010;      // a door lock that needs a plank and lights rooms 12 and 13
constexpr int kFreeLock = 40011;  // a door lock that needs nothing and opens only forward
constexpr int kElevator = 40012;  // always open
constexpr int kBox = 40013;       // a lockable box

// A gate: a swinging door on a hinge under a frame, and a pair of sliding leaves under their own frame.
constexpr const char* kGateModel = R"({"name": "Gate", "children": [
  {"name": "Frame", "components": [{"type": "BoxCollider", "properties": {"size": [2, 2, 0.2]}},
                                   {"type": "NavMeshObstacle"}],
   "children": [{"name": "Hinge", "children": [
     {"name": "Door", "components": [{"type": "BoxCollider", "properties": {"isTrigger": true, "size": [3, 2, 3]}},
                                     {"type": "NormalDoor"}]}]}]},
  {"name": "Slide", "transform": {"localPosition": [0, 0, 4]},
   "components": [{"type": "BoxCollider", "properties": {"size": [2, 2, 0.2]}}, {"type": "NavMeshObstacle"}],
   "children": [
     {"name": "Left", "components": [{"type": "FortressDoor", "properties": {"isLeftDoor": true}}]},
     {"name": "Right", "components": [{"type": "FortressDoor", "properties": {"isLeftDoor": false}}]}]}]})";

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Takes the absolute value because a quaternion and its negative are the same rotation; the limit
// allows about 1.6 degrees.
bool Same(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// Gears whose model is the packed gate, on a bunker floor the player entered from the fake server's
// connection.
class GearTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        AssetManager::Reset();
        EncryptionUtil::ResetKeys();
        SceneManager::Instance();  // the asset component types
        engine::Application::SetStreamingAssetsPath(builtin.path());
        scene_test::LoadSceneTables();
        // Read after the shared scene tables, so that these rows are the ones the gears find.
        // Their model gear/gate.model is served by the prefab packed below as
        // model/gear/gate.prefab.
        GearConfig::Instance().Initialize(R"({"gears":[
            {"id":40010,"gearType":2,"model":"gear/gate.model","requireditem":"100003,1","connectedRoomId":"12|13",
             "forwardOpenable":1,"backwardOpoenable":1},
            {"id":40011,"gearType":2,"model":"gear/gate.model","forwardOpenable":1,"backwardOpoenable":0,
             "connectedRoomId":"14"},
            {"id":40012,"gearType":1,"model":"gear/gate.model","isalwaysopen":1,"forwardOpenable":1,
             "backwardOpoenable":1},
            {"id":40013,"gearType":3,"model":""}]})");
        content.Add("model/gear/gate.prefab", kGateModel);
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        ASSERT_TRUE(assettest::InstallAssetList([] { StepFrame(); }));
        // Gear requests carry the current map, so this is the 108 expected in them later.
        SceneManager::Instance().m_CurrentMapId = 108;
    }
    void TearDown() override {
        // Gears go before the asset manager is reset, because destroying one hands its model back
        // to the pool. A test may have destroyed some already, so Destroy has to bear a second
        // call.
        for (const auto& gear : gears) gear->Destroy();
        AssetManager::Reset();
        GameNetTest::TearDown();
    }

    // A gear of the floor, known to the manager and the scene model alike.
    std::shared_ptr<Gear> Place(int64_t uuid, int id, int state, int direction = 0) {
        auto record = scene_test::GearRecord(uuid, id, state);
        record->set_direction(direction);
        records.push_back(record);
        FortressManager::Instance().RefreshGearDictInfo(records);
        auto gear = Entity::Create<Gear>();
        gear->Init(std::make_shared<GearVO>(record));
        gears.push_back(gear);
        return gear;
    }
    static GearView& View(const Gear& gear) { return *dynamic_cast<GearView*>(gear.view()); }
    template <class Door>
    static Door& DoorOf(const Gear& gear, const char* path) {
        return *View(gear).instance()->transform().Find(path)->gameObject().GetComponent<Door>();
    }
    static glm::vec3 Point(const Gear& gear, const char* path, glm::vec3 local) {
        return View(gear).instance()->transform().Find(path)->TransformPoint(local);
    }
    // The path names the node with the blocker, which for the swinging door is the frame and not
    // the hinge.
    static bool Passable(const Gear& gear, const char* path) {
        const GameObject& blocker = View(gear).instance()->transform().Find(path)->gameObject();
        return blocker.GetComponent<engine::BoxCollider>()->isTrigger() &&
               !blocker.GetComponent<engine::NavMeshObstacle>()->enabled();
    }
    // Two spare frames come on top of 60 a second, so 0.4 seconds are 26 frames, enough for a
    // swing to finish.
    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 2; ++i) StepFrame();
    }
    size_t GearRequests() const { return server.Requests<Message::CS_ChangeGearState>().size(); }

    assettest::PackedContent content;
    testing_support::TempFolder builtin;
    std::vector<std::shared_ptr<proto::GearProto>> records;
    std::vector<std::shared_ptr<Gear>> gears;
};

// Being open ends the visits to a lock but not to an elevator door or a box, and a lock also has
// the shorter range of 1. The direction is a yaw in degrees, applied to the view as it stands.
TEST_F(GearTest, ALockIsVisitedOnlyWhileShutAndEveryGearFacesItsDirection) {
    struct Case {
        const char* why;
        int id;
        int state;
        int direction;
        bool interactive;
        float range;
    };
    const std::vector<Case> cases{
        {"a shut lock", kLock, 0, 0, true, 1.0f},
        {"an open lock", kLock, 1, 45, false, 1.0f},
        {"an elevator door", kElevator, 1, 90, true, 2.0f},
        {"a lockable box, open", kBox, 1, 200, true, 2.0f},
    };
    int64_t uuid = 100;
    // The id counts up per case because the earlier gears stay on the floor, and the manager looks
    // gears up by it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto gear = Place(++uuid, c.id, c.state, c.direction);
        EXPECT_EQ(gear->interactive(), c.interactive);
        EXPECT_FLOAT_EQ(gear->visitEffectRange(), c.range);
        EXPECT_TRUE(Same(gear->view()->transform()->rotation(), Yaw(static_cast<float>(c.direction))));
        EXPECT_EQ(View(*gear).gameObject()->layer(), 0);
    }
}

// Row 40011 allows forward and forbids backward, and the door has both flags without a frame
// having passed. The two kinds of door differ when placed open: sliding leaves jump to their end
// position, one unit to either side, while the swinging door takes its usual time.
TEST_F(GearTest, TheDoorsOfAGearModelFollowTheGearAndAnOpenGearPlacesThemOpenAtOnce) {
    const auto shut = Place(201, kFreeLock, 0);
    ASSERT_TRUE(View(*shut).ready());
    auto& swing = DoorOf<NormalDoor>(*shut, "Frame/Hinge/Door");
    EXPECT_EQ(swing.gearId(), kFreeLock);
    EXPECT_TRUE(swing.isForwardOpenable);
    EXPECT_FALSE(swing.isBackwardOpenable);
    EXPECT_FALSE(swing.isOpened);
    EXPECT_FALSE(Passable(*shut, "Frame"));

    const auto open = Place(202, kElevator, 1);
    auto& left = DoorOf<FortressDoor>(*open, "Slide/Left");
    auto& right = DoorOf<FortressDoor>(*open, "Slide/Right");
    // No frame has passed: the sliding leaves are open already, the move done.
    EXPECT_FLOAT_EQ(left.transform().localPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(right.transform().localPosition().x, 1.0f);
    EXPECT_FALSE(left.isMoving);
    EXPECT_TRUE(Passable(*open, "Slide"));
    EXPECT_TRUE(left.isAlwaysOpen);
    // The swinging door of an open gear swings open, to the back.
    Seconds(0.4f);
    auto& swung = DoorOf<NormalDoor>(*open, "Frame/Hinge/Door");
    EXPECT_TRUE(Same(swung.transform().parent()->localRotation(), Yaw(90)));
    EXPECT_TRUE(Passable(*open, "Frame"));
}

// Leaves the hinge at -90 degrees in the pool, the opposite of the +90 an open gear swings to.
// Opening from the leftover pose would end at -90 + 90 = 0, which looks shut, so the door has to
// measure from its true shut rotation.
TEST_F(GearTest, APooledGateOpensAQuarterFromShutWhateverItsLastUseLeft) {
    auto gear = Place(301, kElevator, 1);
    auto& door = DoorOf<NormalDoor>(*gear, "Frame/Hinge/Door");
    door.DoorClose(door.type);
    Seconds(0.4f);
    // Taken once the door is shut again, because the point is in the door's own axes and those
    // swing with the hinge.
    door.DoorOpen(Point(*gear, "Frame/Hinge/Door", {0, 0, -1}), door.type);  // forward: a quarter back
    Seconds(0.4f);
    GameObject* model = View(*gear).instance();
    ASSERT_TRUE(Same(model->transform().Find("Frame/Hinge")->localRotation(), Yaw(-90)));
    gear->Destroy();  // the model goes back to its pool as it stands

    const auto again = Place(302, kElevator, 1);
    // Without the same instance the leftover pose wouldn't be in play, and the turn below would
    // prove nothing.
    ASSERT_EQ(View(*again).instance(), model) << "the same model from the pool";
    Seconds(0.4f);
    EXPECT_TRUE(Same(model->transform().Find("Frame/Hinge")->localRotation(), Yaw(90)));
    again->Destroy();

    // The model now comes back at +90 degrees, and no frame is stepped before the check: a shut
    // gear has to reset the hinge and the blocker while it is being placed.
    const auto shut = Place(303, kFreeLock, 0);
    ASSERT_EQ(View(*shut).instance(), model);
    EXPECT_TRUE(Same(model->transform().Find("Frame/Hinge")->localRotation(), Yaw(0))) << "shut at once";
    EXPECT_FALSE(Passable(*shut, "Frame"));
}

// A locked door does nothing at all: it stays shut and sends no room event. Once unlocked, opening
// sends one request and one event per connected room, in the order of the table's "12|13", with
// the ids as numbers.
TEST_F(GearTest, AGearDoorOpensOnlyUnlockedAndTellsTheServerOnlyWhenItOpened) {
    EventRecorder rooms(EventConst::DARK_ROOM_FADEOUT);
    const auto gear = Place(401, kLock, 0);
    auto& door = DoorOf<NormalDoor>(*gear, "Frame/Hinge/Door");
    const glm::vec3 front = Point(*gear, "Frame/Hinge/Door", {0, 0, 1});
    door.DoorOpen(front, door.type);
    EXPECT_FALSE(door.isOpened) << "locked";
    EXPECT_EQ(rooms.count(), 0u);

    records.back()->set_state(1);  // the lock opened: the door reads the shared record
    door.DoorOpen(front, door.type);
    EXPECT_TRUE(door.isOpened);
    ASSERT_TRUE(StepUntil([&] { return GearRequests() == 1; }));
    const auto request = server.Requests<Message::CS_ChangeGearState>()[0];
    EXPECT_EQ(request.id(), 401);
    EXPECT_EQ(request.state(), 1);
    EXPECT_EQ(request.mapid(), 108);
    EXPECT_EQ(request.password(), "");
    ASSERT_EQ(rooms.count(), 2u);
    EXPECT_EQ(rooms.calls()[0][0].GetInt(), 12);
    EXPECT_EQ(rooms.calls()[1][0].GetInt(), 13);

    Seconds(0.4f);
    door.DoorClose(door.type);
    Seconds(0.4f);
    EXPECT_FALSE(door.isOpened);

    // A free lock that only opens forward: a visitor in front leaves it shut and asks nothing.
    const auto oneWay = Place(402, kFreeLock, 1);
    auto& gate = DoorOf<NormalDoor>(*oneWay, "Frame/Hinge/Door");
    Seconds(0.4f);
    gate.DoorClose(gate.type);
    Seconds(0.4f);
    gate.DoorOpen(Point(*oneWay, "Frame/Hinge/Door", {0, 0, 1}), gate.type);
    EXPECT_FALSE(gate.isOpened);
    EXPECT_EQ(rooms.count(), 3u) << "its room still fades";
    // Gives a stray request time to arrive before the count. The first gate was closed above as
    // well, so a count still at 1 shows that closing isn't reported to the server.
    Seconds(0.5f);
    EXPECT_EQ(GearRequests(), 1u) << "no state 0, and no request from a door that stayed shut";
    for (const auto& sent : server.Requests<Message::CS_ChangeGearState>()) EXPECT_EQ(sent.state(), 1);
}

}  // namespace
