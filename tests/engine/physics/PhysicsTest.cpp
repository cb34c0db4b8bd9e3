/*
 * Exercises the physics queries, trigger messages and character movement on small scenes built
 * afresh in each test. The fixture's helpers create named colliders and turn a raycast into the
 * name of what it hit, so most expectations are plain strings. Queries are made right after a
 * change to the scene, while trigger messages need frames that contain a fixed step. The last test
 * compares the answers of an incrementally updated grid with those after a full rebuild.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Compares each axis separately: the difference may reach eps on every one of them, not just in
// total length.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// Writes every trigger message its object gets, as "enter:other".
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>* lines) : lines_(lines) {}
    // The copy shares the pointer, so a cloned object writes to the same list as the original.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TriggerLog>(*this); }

protected:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider& other) {
        // The line begins with the receiver's own name, as in "zone enter:body", which keeps the
        // two sides of a pair apart in one shared list.
        lines_->push_back(gameObject().name() + " " + what + ":" + other.gameObject().name());
    }
    std::vector<std::string>* lines_;
};

}  // namespace

class PhysicsTest : public testing_support::EngineTest {
protected:
    // The size is the full edge length, not half of it: a unit box at z = 5 has its near face at z
    // = 4.5.
    static BoxCollider& Box(const std::string& name, const glm::vec3& at,
                            const glm::vec3& size = glm::vec3(1.0f)) {
        GameObject& o = GameObject::Create(name);
        o.transform().setPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.setSize(size);
        return box;
    }
    static SphereCollider& Sphere(const std::string& name, const glm::vec3& at, float radius) {
        GameObject& o = GameObject::Create(name);
        o.transform().setPosition(at);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.setRadius(radius);
        return sphere;
    }
    // Gives an empty string when nothing is hit, so a miss can stand in a table beside the names.
    static std::string HitName(const glm::vec3& origin, const glm::vec3& direction,
                               float maxDistance = 1000.0f, int mask = Physics::DefaultRaycastLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, maxDistance, mask)) return "";
        return hit.collider->gameObject().name();
    }
};

TEST_F(PhysicsTest, RaycastsFindTheFirstSolidColliderOnTheMaskWithinReach) {
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 10});
    Box("trigger", {0, 0, 3}).setIsTrigger(true);
    // Spans z = -22 to -18, so a ray from its centre starts inside it. A collider isn't hit from
    // within, and with nothing beyond it that ray finds nothing.
    Box("around", {0, 0, -20}, glm::vec3(4.0f));
    Box("ignored", {5, 0, 0}).gameObject().setLayer(Physics::IgnoreRaycastLayer);
    Sphere("ball", {-5, 0, 0}, 1.0f);
    // The upper end sphere has its centre at y = 10 + (1 - 0.5) = 10.5. A ray at y = 10.9 passes
    // 0.4 from it and hits. One at y = 10.98 and z = 0.45 passes about 0.66 away and misses,
    // although it is still inside the capsule's bounding box.
    GameObject& pill = GameObject::Create("pill");
    pill.transform().setPosition({0, 10, 0});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, upright
    Box("lying", {0, -30, 0}).gameObject().setLayer(8);
    Box("distant", {0, 0, 500});

    struct Case {
        const char* why;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        int mask;
        std::string hit;
    };
    // The near box's face is at z = 4.5, so a reach of 4.4 falls short while exactly 4.5 counts as
    // a hit. The ray that starts at z = 5 is inside that box and goes on to the far one.
    const std::vector<Case> cases{
        {"the nearer of two, the trigger skipped",
         {0, 0, 0},
         {0, 0, 1},
         1000,
         Physics::DefaultRaycastLayers,
         "near"},
        {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 1000, Physics::DefaultRaycastLayers, "near"},
        {"too short to reach", {0, 0, 0}, {0, 0, 1}, 4.4f, Physics::DefaultRaycastLayers, ""},
        {"exactly at the face", {0, 0, 0}, {0, 0, 1}, 4.5f, Physics::DefaultRaycastLayers, "near"},
        {"starting inside one, the next is hit",
         {0, 0, 5},
         {0, 0, 1},
         1000,
         Physics::DefaultRaycastLayers,
         "far"},
        {"starting inside the only one", {0, 0, -20}, {0, 0, -1}, 1000, Physics::DefaultRaycastLayers, ""},
        {"ignore-raycast layer is off by default",
         {0, 0, 0},
         {1, 0, 0},
         1000,
         Physics::DefaultRaycastLayers,
         ""},
        {"but can be asked for", {0, 0, 0}, {1, 0, 0}, 1000, Physics::AllLayers, "ignored"},
        {"a sphere", {0, 0, 0}, {-1, 0, 0}, 1000, Physics::DefaultRaycastLayers, "ball"},
        {"a capsule from below", {0, 0, 0}, {0, 1, 0}, 1000, Physics::DefaultRaycastLayers, "pill"},
        {"a capsule's end sphere from aside",
         {3, 10.9f, 0},
         {-1, 0, 0},
         1000,
         Physics::DefaultRaycastLayers,
         "pill"},
        {"missing the capsule's rounded top",
         {3, 10.98f, 0.45f},
         {-1, 0, 0},
         1000,
         Physics::DefaultRaycastLayers,
         ""},
        {"a mask without its layer", {0, -20, 0}, {0, -1, 0}, 1000, 1 << 0, ""},
        {"a mask with its layer", {0, -20, 0}, {0, -1, 0}, 1000, 1 << 8, "lying"},
        {"many cells away", {0, 0, 11}, {0, 0, 1}, 1000, Physics::DefaultRaycastLayers, "distant"},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 1000, Physics::DefaultRaycastLayers, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.origin, c.direction, c.maxDistance, c.mask), c.hit) << c.why;
}

// Colliders a scene file puts far apart make the ray's way through the grid longer than any walk: the
// first hit is still found, and nothing overflows.
TEST_F(PhysicsTest, RaycastsAcrossAHugeWorldFindTheFirstHit) {
    // The largest float is about 3.4e38, so doubling this size or adding two such extents would
    // already give infinity. The top face lies at y = -0.5, below the ray along z and in the way
    // of the one going down.
    Box("floor", {0, -1, 0}, {3e38f, 1, 3e38f});
    Box("far", {1e38f, 0, -1e38f});
    Box("near", {0, 0, 10});
    Box("behind", {0, 0, 20});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, Physics::Infinity), "near");
    EXPECT_EQ(HitName({0, 5, 0}, {0, -1, 0}, Physics::Infinity), "floor");
}

TEST_F(PhysicsTest, AHitGivesPointNormalAndDistanceOfTurnedAndScaledShapes) {
    BoxCollider& box = Box("box", {0, 0, 10});
    // The box's half edge becomes 1, and turned by 45 degrees its corner reaches the square root
    // of 2 towards the ray. The hit is therefore at about 10 - 1.414 = 8.586.
    box.transform().setLocalScale({2, 2, 2});
    box.transform().setEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.transform(), &box.transform());
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f) << "the turned box meets the ray at its corner";
    EXPECT_TRUE(Near(hit.point, {0, 0, 10.0f - std::sqrt(2.0f)}));

    SphereCollider& ball = Sphere("ball", {0, 0, -10}, 1.0f);
    // Scaled by 3 on y, the local centre moves to y = 3 and the radius grows to 3. The sphere's
    // near side is then at z = -10 + 3 = -7, seven units from the ray's start.
    ball.setCenter({0, 1, 0});
    ball.transform().setLocalScale({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 3, 0}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f)
        << "the centre is scaled with the object, the radius by its largest axis";
    EXPECT_TRUE(Near(hit.normal, {0, 0, 1}));
}

TEST_F(PhysicsTest, MovedDisabledAndDestroyedCollidersAreSeenAtOnce) {
    BoxCollider& box = Box("box", {0, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    // No frame runs between this change and the next query, nor for the ones below, so queries
    // must pick up transform, enabled and active changes by themselves.
    box.transform().setPosition({0, 0, -5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "box");
    box.setEnabled(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "");
    box.setEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "");
    box.gameObject().SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "box");
    Destroy(box.gameObject());
    // Destruction is deferred, so this is the one change here that needs a frame before the query.
    Frames(1, 0.001f);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, -1}), "");
}

TEST_F(PhysicsTest, OverlapSphereListsTouchedCollidersTriggersIncluded) {
    Box("box", {2, 0, 0});
    Box("trigger", {0, 0, 2}).setIsTrigger(true);
    Sphere("ball", {-3, 0, 0}, 1.0f).gameObject().setLayer(5);
    Box("far", {0, 0, 40});
    std::vector<Collider*> found;
    // The box and the trigger both start 1.5 from the origin and the ball starts at 2. A radius of
    // 1.6 finds the first two, 2.0 just touches the ball as well, and 0.4 reaches nothing.
    Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.6f, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f).size(), 3u) << "touching counts";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, 1 << 5).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.4f).empty());
}

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitForMovingBodiesOnBothSides) {
    std::vector<std::string> log;
    BoxCollider& zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f));
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<TriggerLog>(&log);
    BoxCollider& wall = Box("wall", {0, 0, 1});  // static: never reported
    (void)wall;
    SphereCollider& body = Sphere("body", {0, 0, -5}, 0.5f);
    body.gameObject().AddComponent<Rigidbody>();
    body.gameObject().AddComponent<TriggerLog>(&log);

    // Frames as long as the fixed step give one round of trigger messages each, so the test can
    // count on a single enter, stay and exit.
    const float fixed = 0.02f;
    Frames(1, fixed);
    EXPECT_TRUE(log.empty());
    // With radius 0.5 the body now reaches z = -0.7, past the zone's face at z = -1. The first
    // frame reports the enter and the second the stay.
    body.transform().setPosition({0, 0, -1.2f});
    Frames(1, fixed);
    Frames(1, fixed);
    body.transform().setPosition({0, 0, -5});
    Frames(1, fixed);
    // The exit was reported in the frame before; this one shows that a separated pair stays
    // silent.
    Frames(1, fixed);
    const std::vector<std::string> expected{"zone enter:body", "body enter:zone", "zone stay:body",
                                            "body stay:zone",  "zone exit:body",  "body exit:zone"};
    EXPECT_EQ(log, expected);
}

TEST_F(PhysicsTest, ADestroyedBodyLeavesWithoutAnExitAndAPairIsNotReusedByAnother) {
    std::vector<std::string> log;
    BoxCollider& zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f));
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<TriggerLog>(&log);
    GameObject& player = GameObject::Create("player");
    // A character controller sets off the zone's trigger without a Rigidbody beside it.
    auto& controller = player.AddComponent<CharacterController>();
    (void)controller;
    Frames(1, 0.02f);
    ASSERT_EQ(log, std::vector<std::string>{"zone enter:player"});
    Destroy(player);
    Frames(1, 0.001f);  // gone at the end of a frame without a fixed step
    // Stands exactly where the destroyed player stood. It must get an enter of its own; a "stay"
    // would mean that it had taken over the old pair.
    GameObject& next = GameObject::Create("next");
    next.AddComponent<CharacterController>();
    Frames(1, 0.02f);
    const std::vector<std::string> expected{"zone enter:player", "zone enter:next"};
    EXPECT_EQ(log, expected);
}

TEST_F(PhysicsTest, ACharacterControllerStopsAtWallsAndSlidesAlongThem) {
    Box("wall", {0, 1, 2.5f}, {10, 2, 1});  // across the way ahead, its face at z = 2
    Box("gate", {-3, 1, 0}, {1, 2, 1}).setIsTrigger(true);
    GameObject& player = GameObject::Create("player");
    player.transform().setPosition({0, 1, 0});
    auto& controller = player.AddComponent<CharacterController>();
    controller.setRadius(0.5f);
    controller.setHeight(2.0f);
    GameObject& arm = GameObject::Create("arm", &player.transform());
    arm.AddComponent<BoxCollider>();  // its own parts do not block it

    Frames(1, 0.02f);
    struct Step {
        glm::vec3 motion;
        glm::vec3 made;
    };
    // The player's radius is 0.5, so the first step to z = 1 brings its front to z = 1.5, and
    // another whole unit would take it into the wall at z = 2.
    const std::vector<Step> steps{
        {{0, 0, 1}, {0, 0, 1}},    // free
        {{0, 0, 1}, {0, 0, 0}},    // straight into the wall
        {{1, 0, 1}, {1, 0, 0}},    // slides along it
        {{-5, 0, 0}, {-5, 0, 0}},  // through the trigger
    };
    // Each move starts where the last one ended, with no frame in between. The motions made add up
    // to x = 1 - 5 = -4 and z = 1, the final position checked below.
    for (const Step& s : steps) {
        const glm::vec3 made = controller.Move(s.motion);
        EXPECT_TRUE(Near(made, s.made)) << made.x << "," << made.y << "," << made.z;
    }
    EXPECT_TRUE(Near(player.transform().position(), {-4, 1, 1}));
    EXPECT_TRUE(controller.isGrounded());
}

TEST_F(PhysicsTest, ARayThroughTheScreenCentreHitsWhatTheCameraLooksAt) {
    // Fixes the screen size so that pixel (400, 300) is its centre, where the ray follows the
    // camera's line of sight.
    Screen::SetResolution(800, 600);
    GameObject& eye = GameObject::Create("eye");
    eye.transform().setPosition({0, 10, -10});
    eye.transform().LookAt({0, 0, 0});
    eye.AddComponent<Camera>();
    Box("target", {0, 0, 0});
    const Ray ray = eye.GetComponent<Camera>()->ScreenPointToRay({400, 300, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "target");
    // The ray falls one unit for each unit forward, from (0, 10, -10) through (0, 0.5, -0.5).
    // There it meets the top and the front face together, so the normal could be either and isn't
    // checked.
    EXPECT_TRUE(Near(hit.point, {0, 0.5f, -0.5f}, 0.01f)) << "at the box's near top edge";
}

namespace {

// What a battery of queries over the ground around the origin answers: every ray's first hit and its
// distance, every sphere's colliders in the order found.
std::vector<std::string> Answers() {
    std::vector<std::string> out;
    // Nine columns with three rays and nine spheres each make 108 entries. Misses and empty
    // spheres get an entry too, so the same index always stands for the same query.
    for (float x = -24.0f; x <= 24.0f; x += 6.0f) {
        for (const glm::vec3& dir : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-1, 0, -1)}) {
            RaycastHit hit;
            const bool found = Physics::Raycast({x, 0.2f, -20.0f}, dir, hit, 200.0f);
            out.push_back(found ? hit.collider->gameObject().name() + "@" + std::to_string(hit.distance)
                                : "-");
        }
        for (float z = -24.0f; z <= 24.0f; z += 6.0f) {
            std::string line;
            // The names are joined in the order returned, so a change of order counts as a
            // difference even when the set of colliders is the same.
            for (const Collider* c : Physics::OverlapSphere({x, 0, z}, 5.0f))
                line += c->gameObject().name() + " ";
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

// Each change moves only the colliders it touched in the grid; the answers must be those of a grid built
// afresh (a collider enabled anew rebuilds it, without changing the order of the others).
TEST_F(PhysicsTest, CollidersMovedOneByOneAnswerLikeAGridBuiltAfresh) {
    BoxCollider& a = Box("a", {0, 0, 0});
    BoxCollider& b = Box("b", {3, 0, 3}, {2, 1, 2});
    SphereCollider& ball = Sphere("ball", {-6, 0, 4}, 1.0f);
    CapsuleCollider& pole = GameObject::Create("pole").AddComponent<CapsuleCollider>();
    GameObject& parent = GameObject::Create("parent");
    parent.transform().setPosition({8, 0, -8});
    // Its collider follows a parent: when the parent moves, turns or scales, the collider's place
    // in the world changes though the child's own local transform doesn't.
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().setLocalPosition({1, 0, 0});
    BoxCollider& held = child.AddComponent<BoxCollider>();
    BoxCollider& wide = Box("wide", {0, 0, 30}, {10, 1, 10});
    // Lies beyond the spheres, which end 29 from the axes, and the rays, which are 200 long.
    // Switching it off and on can therefore rebuild the grid without entering an answer.
    BoxCollider& spare = Box("spare", {500, 0, 500});
    // Has the least x and z of the colliders here, so moving it inwards later draws in the extent
    // of the whole scene.
    BoxCollider& edge = Box("edge", {-20, 0, -20});

    // The changes build on each other and their order matters: "shrink back", for example, undoes
    // the size set by "grow oversized", and the child leaves its parent only after the parent's
    // own changes have been tried.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"move within a cell",
         [&] {
             a.transform().setPosition({0.5f, 0, 0.5f});
         }},
        {"move across cells",
         [&] {
             a.transform().setPosition({-13, 0, 9});
         }},
        {"move the parent",
         [&] {
             parent.transform().setPosition({-9, 0, -3});
         }},
        {"turn the parent",
         [&] {
             parent.transform().setEulerAngles({0, 90, 0});
         }},
        {"scale the parent",
         [&] {
             parent.transform().setLocalScale({3, 1, 3});
         }},
        {"reparent the child", [&] { child.transform().SetParent(&b.transform()); }},
        {"resize",
         [&] {
             b.setSize({6, 1, 1});
         }},
        {"recentre",
         [&] {
             ball.setCenter({0, 0, 5});
         }},
        {"new radius", [&] { ball.setRadius(3.0f); }},
        {"capsule height", [&] { pole.setHeight(9.0f); }},
        {"capsule direction", [&] { pole.setDirection(0); }},
        {"trigger", [&] { b.setIsTrigger(true); }},
        {"grow oversized",
         [&] {
             // Reaches 200 to each side of its centre at z = 30, so it covers all the ground that
             // the spheres ask about.
             wide.setSize({400, 1, 400});
         }},
        {"shrink back",
         [&] {
             wide.setSize({2, 1, 2});
         }},
        {"the world's edge moves in",
         [&] {
             edge.transform().setPosition({-2, 0, -2});
         }},
        {"moved twice unasked",
         [&] {
             edge.transform().setPosition({20, 0, 20});
             parent.transform().setPosition({4, 0, 4});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // These answers have to be taken before the spare collider is toggled, because the toggle
        // rebuilds the grid and would hide a collider left in its old place.
        const std::vector<std::string> moved = Answers();
        spare.setEnabled(false);
        spare.setEnabled(true);
        EXPECT_EQ(moved, Answers()) << what;
    }
    (void)held;
}
