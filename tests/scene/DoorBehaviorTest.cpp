/*
 * Opens and closes doors by direct request and by visitors walking into their trigger volume, and
 * compares the hinge's turn and the state of the blocker with what the visitor's side calls for. A
 * templated doorway builds the hierarchy that each kind of door expects, with positions given in
 * the frame's own axes so that one table serves doorways at different angles. Turns are measured
 * from the shut rotation, which is read after the first frame and before anything opens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "config/GearConfig.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scene/DoorBehavior.h"
#include "scene/FortressDoor.h"
#include "scene/GearVO.h"
#include "scene/IronBarDoor.h"
#include "scene/NormalDoor.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Transform;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// A quaternion and its negative are the same rotation, hence the absolute value. A dot product of
// 0.9999 allows a difference of about 1.6 degrees.
bool Same(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// A doorway: the frame turned by `yaw`, a hinge under it and the door with its trigger volume under the
// hinge; a sliding leaf sits right under the frame. The blocker (solid box and obstacle) is where the door
// kind looks for it: the hinge's parent for a plain door, the door's parent for the others.
template <class Door>
struct Doorway {
    explicit Doorway(float yaw, glm::vec3 at = {5, 0, 5}) {
        frame.transform().setPosition(at);
        frame.transform().setRotation(Yaw(yaw));
        constexpr bool sliding = std::is_same_v<Door, FortressDoor>;
        if (!sliding) hinge.transform().SetParent(&frame.transform(), false);
        leaf.transform().SetParent(sliding ? &frame.transform() : &hinge.transform(), false);
        blocker().template AddComponent<engine::BoxCollider>().setSize({2, 2, 0.2f});
        blocker().template AddComponent<engine::NavMeshObstacle>();
        auto& volume = leaf.AddComponent<engine::BoxCollider>();
        volume.setIsTrigger(true);
        // The footprint is a square centred on the hinge axis, so a quarter turn of the leaf
        // leaves the volume covering the same ground, and a visitor inside stays inside.
        volume.setSize({3, 2, 3});
        volume.setCenter({0, 1, 0});
        // Added last, so that the parents, the blocker and the volume exist by the time the door
        // looks for them.
        door = &leaf.AddComponent<Door>();
    }
    GameObject& blocker() const { return std::is_same_v<Door, IronBarDoor> ? hinge : frame; }
    // A world point at `local` in the frame's own axes.
    glm::vec3 At(glm::vec3 local) const { return frame.transform().TransformPoint(local); }
    // Both halves count: the box as a trigger no longer stops bodies, and the disabled obstacle no
    // longer blocks navigation.
    bool Passable() const {
        return blocker().template GetComponent<engine::BoxCollider>()->isTrigger() &&
               !blocker().template GetComponent<engine::NavMeshObstacle>()->enabled();
    }

    // The objects are held by reference and outlive the Doorway, so the runtime reset in the table
    // loop is what clears them between cases.
    GameObject& frame = GameObject::Create("Frame");
    GameObject& hinge = GameObject::Create("Hinge");
    GameObject& leaf = GameObject::Create("Leaf");
    Door* door = nullptr;
};

class DoorBehaviorTest : public testing_support::EngineTest {
protected:
    // Counts 60 frames a second and adds two to spare: 0.5 seconds become 32 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }

    // Asks the door to open once and follows it until the move is over. A refused request must
    // leave no trace: no movement, a turn of 0 and a blocker that is still solid. The direction is
    // compared only for a door that opened, as a refusal gives it no meaning.
    template <class Way, class Case>
    static void Opens(const Way& way, const Case& c) {
        DoorBehavior& door = *way.door;
        door.isForwardOpenable = c.forwardOpenable;
        door.isBackwardOpenable = c.backwardOpenable;
        Frames(1);
        const glm::quat shut = way.hinge.transform().localRotation();
        // The visitor is turned into world space by the frame: in the quarter-turn case {0.3, 0,
        // 1} becomes {6, 0, 4.7} for a frame at {5, 0, 5}.
        door.DoorOpen(way.At(c.visitor), door.type);
        EXPECT_EQ(door.isOpened, c.opens);
        EXPECT_EQ(door.isMoving, c.opens);
        if (c.opens) {
            EXPECT_EQ(door.isOpenForward, c.forward);
        }
        Seconds(0.4f);
        EXPECT_FALSE(door.isMoving);
        EXPECT_TRUE(Same(way.hinge.transform().localRotation(), shut * Yaw(c.turn)));
        EXPECT_EQ(way.Passable(), c.opens);
    }
};

TEST_F(DoorBehaviorTest, ADoorOpensAwayFromTheSideTheVisitorComesFrom) {
    struct Case {
        const char* why;
        bool ironBars;
        float yaw;
        glm::vec3 visitor;  // in the frame's axes
        bool forwardOpenable;
        bool backwardOpenable;
        bool opens;
        bool forward;
        float turn;  // of the hinge, from shut
    };
    // A visitor with z of zero or more is in front and makes the door open backward, so it is
    // isBackwardOpenable that decides there. The same side turns iron bars the opposite way to a
    // plain door.
    const std::vector<Case> cases{
        {"from the front", false, 0, {0, 0, 1}, true, true, true, false, 90},
        {"from behind", false, 0, {0, 0, -1}, true, true, true, true, -90},
        {"turned a quarter, from the front", false, 90, {0.3f, 0, 1}, true, true, true, false, 90},
        {"turned half round, from behind", false, 180, {0, 0, -2}, true, true, true, true, -90},
        {"turned back and left, from the front", false, -135, {-0.4f, 0, 1.2f}, true, true, true, false, 90},
        {"in the door's plane counts as the front", false, 0, {1, 0, 0}, true, true, true, false, 90},
        {"the front, but it may not open backward", false, 0, {0, 0, 1}, true, false, false, false, 0},
        {"behind, but it may not open forward", false, 30, {0, 0, -1}, false, true, false, false, 0},
        {"iron bars from behind turn the other way", true, 0, {0, 0, -1}, true, true, true, true, 90},
        {"iron bars from the front", true, 270, {0, 0, 1}, true, true, true, false, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Runtime::Reset();
        if (c.ironBars)
            Opens(Doorway<IronBarDoor>(c.yaw), c);
        else
            Opens(Doorway<NormalDoor>(c.yaw), c);
    }
}

// A visitor moving by its transform, which the door's trigger volume reports.
GameObject& Visitor(const glm::vec3& at) {
    GameObject& visitor = GameObject::Create("Visitor");
    visitor.AddComponent<engine::SphereCollider>().setRadius(0.3f);
    visitor.AddComponent<engine::Rigidbody>();
    visitor.transform().setPosition(at);
    return visitor;
}

// The volume reaches 1.5 units from the hinge, so a visitor at z = 1 or -1 stands inside it and
// one at z = 8 is well clear.
TEST_F(DoorBehaviorTest, AVisitorInTheDoorwayKeepsItOpenAndLeavingClosesIt) {
    Doorway<NormalDoor> way(0);
    Frames(1);
    const glm::quat shut = way.hinge.transform().localRotation();
    GameObject& visitor = Visitor(way.At({0, 0, 1}));
    Seconds(0.5f);
    EXPECT_TRUE(way.door->isOpened);
    EXPECT_TRUE(way.door->isStay);
    EXPECT_TRUE(way.Passable());

    visitor.transform().setPosition(way.At({0, 0, 8}));
    Seconds(0.5f);
    EXPECT_FALSE(way.door->isOpened);
    EXPECT_FALSE(way.door->isStay);
    EXPECT_TRUE(Same(way.hinge.transform().localRotation(), shut));
    EXPECT_FALSE(way.Passable());

    // Round and round: every opening ends a quarter from shut, never further.
    for (int i = 0; i < 3; ++i) {
        visitor.transform().setPosition(way.At({0, 0, i % 2 == 0 ? -1.0f : 1.0f}));
        Seconds(0.5f);
        EXPECT_TRUE(Same(way.hinge.transform().localRotation(), shut * Yaw(i % 2 == 0 ? -90.0f : 90.0f)));
        visitor.transform().setPosition(way.At({0, 0, 8}));
        Seconds(0.5f);
        EXPECT_TRUE(Same(way.hinge.transform().localRotation(), shut));
    }

    way.door->isAlwaysOpen = true;
    visitor.transform().setPosition(way.At({0, 0, 1}));
    Seconds(0.5f);
    visitor.transform().setPosition(way.At({0, 0, 8}));
    Seconds(0.5f);
    EXPECT_TRUE(way.door->isOpened) << "an always-open door stays open";
}

TEST_F(DoorBehaviorTest, AVisitorArrivingWhileTheDoorClosesReopensItOnceClosed) {
    Doorway<NormalDoor> way(0);
    GameObject& first = Visitor(way.At({0, 0, 1}));
    Seconds(0.5f);
    first.transform().setPosition(way.At({0, 0, 8}));
    Frames(3);
    // isOpened drops as soon as the closing starts, while isMoving holds until it ends; together
    // they show that the door is caught halfway.
    ASSERT_TRUE(way.door->isMoving);
    ASSERT_FALSE(way.door->isOpened);
    Visitor(way.At({0, 0, -1}));
    Frames(3);
    EXPECT_FALSE(way.door->isOpened) << "a moving door takes no request";
    EXPECT_EQ(way.door->moveQueue().size(), 1u) << "kept, never carried out";
    Seconds(0.8f);
    EXPECT_TRUE(way.door->isOpened);
    // Forward means that the door opened for the second visitor, who stands behind it; the first
    // came from the front and made it open backward.
    EXPECT_TRUE(way.door->isOpenForward);
}

}  // namespace
