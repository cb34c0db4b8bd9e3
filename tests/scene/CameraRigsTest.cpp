/*
 * Drives the build and movement rigs with pointer input, frame by frame, and measures how the root
 * object moves. On the world map a press that moves drags the map, the release turns the last
 * velocity into a glide, and a location brings the rig to a point in limited steps. The movement
 * state tells which of these is under way and goes back to None at the end. How far and how fast
 * the map moved also decides whether a click may open a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/SingletonRegistry.h"
#include "scene/CameraBuild.h"
#include "scene/CameraManager.h"
#include "scene/CameraMovement.h"
#include "scene/CameraState.h"
#include "support/CanvasTest.h"

namespace {

// The game camera's rigs over an 800 x 600 screen with an event system and a canvas.
class CameraRigsTest : public testing_support::CanvasTest {
protected:
    // The base fixture runs first to set up the screen and canvas. The singletons are then reset
    // so that the manager starts over the camera made here.
    void SetUp() override {
        CanvasTest::SetUp();
        SingletonRegistry::ResetAll();
        engine::GameObject& root = engine::GameObject::Create("GameCamera");
        engine::GameObject::Create("Main Camera", &root.transform()).AddComponent<engine::Camera>();
        manager().Init();
        rig = &root.transform();
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        CanvasTest::TearDown();
    }
    static CameraManager& manager() { return CameraManager::Instance(); }
    static CameraMovement& movement() { return *manager().movement(); }
    // Also serves to start over within a test, since entering the state again puts the rig over
    // the new point at height 700. The step lets the rig start before any input arrives.
    void EnterWorldMap(glm::vec3 at) {
        manager().fsm()->SetState(CameraState::Movement, Arg::Object(at));
        Step();
    }
    // A press at `from` dragged to `to` over `steps` frames; the finger stays down.
    static void Hold(glm::vec2 from, glm::vec2 to, int steps) {
        // The moves are evenly spaced and the last one lands on the end point. No release is sent,
        // so a test can look at the drag while it lasts and must call Up itself.
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    }

    engine::Transform* rig = nullptr;
};

}  // namespace

TEST_F(CameraRigsTest, BuildRigPansAgainstSwipesAndASwipeEndsLocating) {
    engine::Transform& player = engine::GameObject::Create("Player").transform();
    manager().setTarget(&player);
    manager().fsm()->SetState(CameraState::Build);
    CameraBuild& build = *manager().build();
    ASSERT_TRUE(build.m_IsLocating);
    // Locating could move the rig as well, so a first swipe ends it and the next one is measured
    // alone.
    Drag({100, 100}, {150, 100}, 1);
    EXPECT_FALSE(build.m_IsLocating);

    // 100 pixels to the right: bearing 90, 45 after the screen-to-ground turn, so left and back alike.
    glm::vec3 before = rig->position();
    Drag({100, 100}, {200, 100}, 1);
    // 100 * sin(45) is 70.7 pixels on each axis; divided by the screen height of 600 and
    // multiplied by 10, this gives about 1.18 units.
    const float k = 100.0f * std::sin(glm::radians(45.0f)) / 600.0f * 10.0f;
    const glm::vec3 moved = rig->position() - before;
    EXPECT_NEAR(moved.x, -k, 0.001f);
    EXPECT_NEAR(moved.y, 0.0f, 0.001f);
    EXPECT_NEAR(moved.z, -k, 0.001f);

    build.OnSwipe(nullptr);  // ignored
    manager().fsm()->SetState(CameraState::Follow);
    // Read after the switch, because follow puts the rig in a place of its own.
    before = rig->position();
    Drag({100, 100}, {200, 300}, 2);
    EXPECT_EQ(rig->position(), before) << "a disabled build rig no longer listens";
}

TEST_F(CameraRigsTest, DraggingTheWorldMapStopsAtItsBounds) {
    EnterWorldMap({100, 0, 400});
    Hold({400, 30}, {400, 590}, 4);  // the finger up the screen pushes the map away: z grows
    // The drag is made longer than the way to the bound, so the rig must stop exactly on it.
    EXPECT_FLOAT_EQ(rig->localPosition().z, movement().up);
    EXPECT_FLOAT_EQ(rig->localPosition().y, 700.0f);
    // Reaching the bound does not end the drag while the finger is down.
    EXPECT_EQ(movement().state(), CameraMovement::MoveState::Drag);
    Up({400, 590});

    EnterWorldMap({-150, 0, 300});
    Hold({790, 300}, {10, 300}, 4);
    EXPECT_FLOAT_EQ(rig->localPosition().x, movement().left);
    EXPECT_FLOAT_EQ(rig->localPosition().z, 300.0f);
    Up({10, 300});
}

TEST_F(CameraRigsTest, AFlickGlidesWithItsLastVelocityUntilItIsBelowOneUnitAFrame) {
    EnterWorldMap({0, 0, 300});
    Hold({400, 200}, {400, 240}, 2);
    const glm::vec3 velocity = movement().velocity();
    // The checks below need a flick faster than the speed at which a glide ends.
    ASSERT_GT(glm::length(velocity), 1.0f);
    // A faster flick gets a longer smoothing time: 18 units a frame would give 2.
    EXPECT_FLOAT_EQ(movement().SmoothTime, glm::length(velocity) / 9.0f);
    EXPECT_FALSE(manager().isAbleToOpenUI()) << "moving faster than a unit a frame";
    Up({400, 240});
    EXPECT_EQ(movement().velocity(), velocity) << "the release frame does not move the rig";

    // Holds the velocity at the start of a frame. The rig moves by this amount and the velocity
    // drops in the same frame, so it is read again after each step.
    glm::vec3 v = velocity;
    int frames = 0;
    // The limit keeps a glide that does not end from hanging the test.
    while (movement().state() != CameraMovement::MoveState::None && frames < 600) {
        const glm::vec3 before = rig->position();
        Step();
        ++frames;
        if (glm::length(v) < 1.0f) {
            EXPECT_EQ(rig->position(), before) << "stops in the first frame that starts below 1";
            break;
        }
        EXPECT_NEAR(glm::distance(rig->position(), before), glm::length(v), 0.001f) << "frame " << frames;
        v = movement().velocity();
    }
    EXPECT_EQ(movement().state(), CameraMovement::MoveState::None);
    EXPECT_EQ(movement().velocity(), glm::vec3(0));
    // Makes sure the loop saw a real glide and not a stop right after the release.
    EXPECT_GT(frames, 2);
}

namespace {
// What a click on the world map would ask when the press is released.
class ClickProbe : public engine::Component {
public:
    // One answer for each release over the ground, in order.
    std::vector<bool> answers;

protected:
    // Asks during the release itself, so the answer reflects the press that is just ending.
    void OnMouseUp() override { answers.push_back(CameraManager::Instance().isAbleToOpenUI()); }
};
}  // namespace

TEST_F(CameraRigsTest, AClickOpensNothingAfterThePressMovedTheMapFar) {
    EnterWorldMap({0, 0, 300});
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    // Wide enough to stay under the pointer wherever the drag takes the map, so that each release
    // reaches the probe.
    ground.AddComponent<engine::BoxCollider>().setSize({5000, 1, 5000});
    auto& probe = ground.AddComponent<ClickProbe>();

    Down({400, 300});
    Up({400, 300});
    // A slip of three pixels still counts as a click, unlike the drag of 300 pixels that follows.
    Hold({400, 300}, {400, 303}, 1);
    Up({400, 303});
    Hold({400, 100}, {400, 400}, 6);
    for (int i = 0; i < 10; ++i) Move({400, 400});  // held still: no velocity left, only the distance
    // Speed alone would also forbid opening, so it is ruled out first and the last answer rests on
    // the distance.
    EXPECT_LT(glm::length(movement().velocity()), 1.0f);
    Up({400, 400});
    EXPECT_EQ(probe.answers, (std::vector<bool>{true, true, false}));
}

TEST_F(CameraRigsTest, APressOverTheCanvasDoesNotDragTheMap) {
    EnterWorldMap({0, 0, 300});
    // Covers the whole 800 x 600 screen, so the press begins on the canvas and not on the map.
    Box("Panel", {400, 300}, {800, 600});
    Step();
    const glm::vec3 before = rig->position();
    Hold({400, 100}, {400, 500}, 4);
    Up({400, 500});
    EXPECT_EQ(rig->position(), before);
}

TEST_F(CameraRigsTest, LocatingGlidesOverThePointAndEndsOnTheHorizontalDistance) {
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 point;
        int maxFrames;
    };
    // The rig aims 410 units beyond the point in z. In the second case (50, 0, -410) gives the
    // target (50, 0, 0), 50 units away and so within a single step of at most 120.
    const std::vector<Case> cases = {
        {"far below: the steps shrink as the rig comes over it", {0, 700, 300}, {100, 0, -100}, 200},
        {"a step that would pass the point lands on it", {0, 0, 0}, {50, 0, -410}, 1},
        {"already over it", {30, 700, 440}, {30, 0, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterWorldMap({0, 0, 300});
        // Replaces the place given by the state change, so a case can start at any height.
        rig->setPosition(c.from);
        movement().SetTargetPos(c.point);
        const glm::vec3 target = c.point + glm::vec3(0, 0, 410);
        int frames = 0;
        // Allows one frame more than the limit, so a late rig fails the check below and does not
        // loop on.
        while (movement().state() == CameraMovement::MoveState::Location && frames <= c.maxFrames) {
            const glm::vec3 before = rig->position();
            Step();
            ++frames;
            EXPECT_LE(glm::distance(rig->position(), before), 120.0f + 0.001f);
        }
        EXPECT_EQ(movement().state(), CameraMovement::MoveState::None);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_FLOAT_EQ(rig->position().x, target.x);
        EXPECT_FLOAT_EQ(rig->position().z, target.z);
        // Only the distance on the ground counts, so a rig that starts at 700 ends at 700 although
        // the point lies at 0.
        EXPECT_FLOAT_EQ(rig->position().y, c.from.y);
    }
}

TEST_F(CameraRigsTest, TheGeometryHelpersMeasureSegmentsAndSides) {
    struct Case {
        glm::vec3 p1, p2, position;
        float distance;
    };
    // The distance is to the segment and not to the endless line: (-3, 0, 4) is 4 from the line
    // but 5 from the nearer end.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 3}, 3.0f},   // over the segment: the height of the triangle
        {{0, 0, 0}, {10, 0, 0}, {-3, 0, 4}, 5.0f},  // beyond point1
        {{0, 0, 0}, {10, 0, 0}, {13, 0, 4}, 5.0f},  // beyond point2
        {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 0.0f},  // on an end
        {{2, 0, 2}, {2, 0, 2}, {5, 0, 6}, 5.0f},    // a point for a segment
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraMovement::pointToLine(c.p1, c.p2, c.position), c.distance, 0.001f);
    // Looking from the first end towards the second, here along positive z, left is the side of
    // negative x.
    EXPECT_TRUE(CameraMovement::LeftOfLine({-1, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    EXPECT_FALSE(CameraMovement::LeftOfLine({1, 0, 5}, {0, 0, 0}, {0, 0, 10}));
    EXPECT_TRUE(CameraMovement::CheckIfOutOfBoundary());
}
