/*
 * Checks how the camera manager switches between its follow, build and movement rigs, which all
 * move one root object while the camera stays at that root's origin. A state change enables the
 * matching rig, places the root and sets the lens; a target or location given to the manager is
 * used by the rig in charge. Init looks for the root by name, so the root has to exist before that
 * call. The last test covers a manager without Init and one whose Init found no camera.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "framework/SingletonRegistry.h"
#include "scene/CameraBuild.h"
#include "scene/CameraFollow.h"
#include "scene/CameraManager.h"
#include "scene/CameraMovement.h"
#include "scene/CameraState.h"
#include "support/EngineTest.h"

namespace {

// Compares each component with a tolerance, since smoothed positions and rotated directions are
// not exact to the last bit.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol = 0.001f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The first scene's "GameCamera" with its camera child, the manager started over it, and a player.
class CameraManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        EngineTest::TearDown();
    }
    // May be called again within a test. It drops the old objects and singletons, makes new ones
    // and refreshes rig, camera and player, which would otherwise point at objects that are gone.
    // The player is not a target until a test sets it.
    void Build() {
        engine::Runtime::Reset();
        SingletonRegistry::ResetAll();
        engine::GameObject& root = engine::GameObject::Create("GameCamera");
        engine::GameObject::Create("Main Camera", &root.transform()).AddComponent<engine::Camera>();
        manager().Init();
        rig = &root.transform();
        camera = manager().camera();
        player = &engine::GameObject::Create("Player").transform();
        player->setPosition({10, 0, 20});
    }
    static CameraManager& manager() { return CameraManager::Instance(); }
    // Which rigs are enabled: follow, build, movement.
    static std::vector<bool> Enabled() {
        return {manager().follow()->enabled(), manager().build()->enabled(), manager().movement()->enabled()};
    }
    // The camera's forward in the world, which its angles set.
    glm::vec3 Forward() const { return camera->transform().rotation() * glm::vec3(0, 0, 1); }
    // Uses the engine's own rotation, so two sets of angles with the same view direction compare
    // as equal. A roll around the view axis does not show in this check.
    static glm::vec3 ForwardOf(const glm::vec3& euler) {
        engine::GameObject& probe = engine::GameObject::Create("probe");
        probe.transform().setEulerAngles(euler);
        const glm::vec3 f = probe.transform().rotation() * glm::vec3(0, 0, 1);
        engine::Destroy(probe);
        return f;
    }

    engine::Transform* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* player = nullptr;
};

// One state change and what it should leave behind: the enabled rigs, the root's place, the lens
// and the view direction.
struct StateCase {
    const char* name;
    bool withTarget;
    const char* before;  // the state set first, or null
    const char* state;
    Arg data;
    std::vector<bool> enabled;
    glm::vec3 rigPosition;
    float fieldOfView;
    glm::vec3 cameraEuler;  // world angles of the camera
};

}  // namespace

TEST_F(CameraManagerTest, EachStateEnablesItsRigAndSetsItsLens) {
    // Follow keeps a fixed offset from its target, so a player at (10, 0, 20) puts the root at
    // (17.3, 14.5, 12.24). Build starts from the same place.
    const glm::vec3 follow = glm::vec3(10, 0, 20) + glm::vec3(7.3f, 14.5f, -7.76f);
    // Build without a target changes nothing: the lens stays at 60 on a fresh camera and at 24.8
    // after follow. Movement takes x and z from its point and rises to 700.
    const std::vector<StateCase> cases = {
        {"follow snaps to the player",
         true,
         nullptr,
         CameraState::Follow,
         {},
         {true, false, false},
         follow,
         24.8f,
         {51.9f, -45, 0}},
        {"build starts over the player",
         true,
         CameraState::Follow,
         CameraState::Build,
         {},
         {false, true, false},
         follow,
         24.8f,
         {54, -45, 0}},
        {"build without a target does nothing",
         false,
         nullptr,
         CameraState::Build,
         {},
         {false, false, false},
         glm::vec3(0),
         60.0f,
         {0, 0, 0}},
        {"build without a target keeps the follow rig",
         false,
         CameraState::Follow,
         CameraState::Build,
         {},
         {true, false, false},
         glm::vec3(0),
         24.8f,
         {51.9f, -45, 0}},
        {"movement hovers over the point",
         false,
         nullptr,
         CameraState::Movement,
         Arg::Object(glm::vec3(100, 0, 500)),
         {false, false, true},
         glm::vec3(100, 700, 500),
         6.0f,
         {60, 180, 0}},
        {"movement without a point stays",
         true,
         CameraState::Follow,
         CameraState::Movement,
         {},
         {false, false, true},
         follow,
         6.0f,
         {60, 180, 0}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the lens and place of the case before from passing as
        // this one's.
        Build();
        // The target is set before any state, because entering follow or build places the root by
        // it.
        if (c.withTarget) manager().setTarget(player);
        if (c.before) manager().fsm()->SetState(c.before);
        manager().fsm()->SetState(c.state, c.data);
        EXPECT_EQ(Enabled(), c.enabled);
        ExpectNear(rig->position(), c.rigPosition);
        EXPECT_FLOAT_EQ(camera->fieldOfView(), c.fieldOfView);
        ExpectNear(Forward(), ForwardOf(c.cameraEuler));
    }
    // Read from the camera of the last case, which is in the movement state.
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 10000.0f);
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0));
}

TEST_F(CameraManagerTest, LocationAimsOnlyTheBuildAndWorldMapRigs) {
    const glm::vec3 point(4, 0, 6);
    manager().setLocation(point);  // no rig yet
    manager().setTarget(player);
    manager().fsm()->SetState(CameraState::Follow);
    const glm::vec3 before = rig->position();
    // Neither of the other rigs may take the location while follow is in charge, and the root must
    // stay where it is over the next frames.
    manager().setLocation(point);
    EXPECT_FALSE(manager().build()->m_IsLocating);
    EXPECT_EQ(manager().movement()->state(), CameraMovement::MoveState::None);
    Frames(5);
    ExpectNear(rig->position(), before);

    manager().fsm()->SetState(CameraState::Build);
    manager().setLocation(point);
    EXPECT_TRUE(manager().build()->m_IsLocating);
    EXPECT_EQ(manager().build()->m_Location, point);
    Frames(120);
    // The build rig stores the bare point and adds its offset on the way, so it ends at (14, 19,
    // -4).
    ExpectNear(rig->position(), point + glm::vec3(10, 19, -10), 0.01f);

    manager().fsm()->SetState(CameraState::Movement, Arg::Object(glm::vec3(0, 0, 300)));
    manager().setLocation(point);
    EXPECT_EQ(manager().movement()->state(), CameraMovement::MoveState::Location);
    // The movement rig stores the point with its offset, here (4, 0, 416). Looking down at 60
    // degrees from height 700 meets the ground about 404 units ahead, so the camera has to stand
    // back by roughly that much to have the point in view.
    EXPECT_EQ(manager().movement()->targetPos(), point + glm::vec3(0, 0, 410));
}

TEST_F(CameraManagerTest, TheFollowRigTrailsItsTargetEachPhysicsStep) {
    manager().setTarget(player);
    manager().fsm()->SetState(CameraState::Follow);
    const glm::vec3 offset(7.3f, 14.5f, -7.76f);
    Frames(1);  // the rig starts
    ExpectNear(rig->position(), glm::vec3(10, 0, 20) + offset);
    player->setPosition({20, 0, 20});
    engine::Runtime::Step(0.02f);  // one physics step: a fifth of the way at smoothing 10
    // Along x the root goes from 17.3 towards 27.3 and reaches 19.3 in this step.
    ExpectNear(rig->position(), glm::mix(glm::vec3(10, 0, 20) + offset, glm::vec3(20, 0, 20) + offset, 0.2f));
    // The player goes away while the manager still has it as its target.
    engine::Destroy(player->gameObject());
    Frames(3);
    const glm::vec3 kept = rig->position();
    Frames(3);
    EXPECT_EQ(rig->position(), kept) << "a gone target stops the rig";
    manager().setTarget(nullptr);
}

TEST_F(CameraManagerTest, TheStepsBeforeInitDoNothing) {
    // Unlike Build, this leaves the manager without Init and the scene without a camera.
    SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    manager().Update(16);
    manager().setTarget(&engine::GameObject::Create("Someone").transform());
    manager().setLocation({1, 2, 3});
    EXPECT_EQ(manager().fsm(), nullptr);
    EXPECT_EQ(manager().camera(), nullptr);
    // With no movement rig to hold it back, opening a window is allowed.
    EXPECT_TRUE(manager().isAbleToOpenUI());
    manager().Init();  // no "GameCamera": logged
    EXPECT_EQ(manager().fsm(), nullptr);
}
