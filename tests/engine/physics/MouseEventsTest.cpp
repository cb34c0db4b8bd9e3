/*
 * Checks which objects get the mouse-down and mouse-up hooks when a mouse button or a finger
 * presses and releases over a 3D scene. Each case builds colliders whose objects carry a MouseLog,
 * plays one press and one release at given screen points, and compares the shared log. The press
 * chooses the collider, and the release goes to that same one wherever the pointer is by then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MouseEvents.h"
#include "engine/physics/Physics.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{400, 300};
constexpr glm::vec2 kCorner{20, 20};
constexpr int kHiddenLayer = 8;

// Writes the mouse hooks its object gets, and whether LateUpdate of that frame came after them.
class MouseLog : public Component {
public:
    // The list belongs to the caller; the component only borrows the pointer and must not write to
    // it once the list is gone.
    explicit MouseLog(std::vector<std::string>* lines) : lines_(lines) {}

protected:
    void OnMouseDown() override { Write("down"); }
    void OnMouseUp() override { Write("up"); }
    void LateUpdate() override {
        // Writes one "late" for a frame that had a hook and none for an idle frame, so extra steps
        // don't lengthen the expected lists.
        if (pending_) lines_->push_back("late");
        pending_ = false;
    }

private:
    void Write(const char* what) {
        lines_->push_back(std::string(what) + ":" + gameObject().name());
        pending_ = true;
    }
    std::vector<std::string>* lines_;
    bool pending_ = false;
};

struct Case {
    const char* name;
    std::function<void(std::vector<std::string>*)> build;  // the scene in front of the camera
    bool mouse;                                            // else the first touch
    glm::vec2 downAt;
    glm::vec2 upAt;
    bool destroyBetween;  // "box" is destroyed between the press and the release
    bool canvasAbove;     // a canvas image covers the screen's centre
    std::vector<std::string> expected;
};

// Puts the log and the collider on the same object, since the hooks go to the object that was hit.
// The collider is returned so that a case can still change its layer or make it a trigger.
BoxCollider& Solid(const char* name, float z, std::vector<std::string>* log) {
    GameObject& o = GameObject::Create(name);
    o.transform().setPosition({0, 0, z});
    o.AddComponent<MouseLog>(log);
    return o.AddComponent<BoxCollider>();
}

class MouseEventsTest : public testing_support::CanvasTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject::Create("Camera").AddComponent<Camera>();
    }
    // Both calls use finger 3, so the end belongs to the touch that began; a different id would
    // leave the press without its release.
    static void Press(bool mouse, bool down, glm::vec2 at) {
        if (mouse) {
            (down ? Down : Up)(at, 0);
            return;
        }
        Touch(3, down ? TouchPhase::Began : TouchPhase::Ended, at);
        Step();
    }
};

TEST_P(MouseEventsTest, RaisesHooksOnThePressedCollider) {
    const Case& c = GetParam();
    std::vector<std::string> log;
    c.build(&log);
    if (c.canvasAbove) CanvasDriver::Box("panel", kCentre, {200, 200});
    Press(c.mouse, true, c.downAt);
    if (c.destroyBetween) {
        // The step carries out the deferred destruction, so the release finds its pressed object
        // gone and no "up" is written.
        Destroy(*GameObject::Find("box"));
        Step();
    }
    Press(c.mouse, false, c.upAt);
    // One more frame, so that a hook or LateUpdate line arriving late would also end up in the
    // log.
    Step();
    EXPECT_EQ(log, c.expected);
}

const auto kPlain = [](std::vector<std::string>* log) { Solid("box", 5, log); };

// Each case's name becomes part of a test name, so gtest needs it to be unique and made of
// letters, digits or underscores. In "miss" the release is over the box but nothing is written,
// because the press hit nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseEventsTest,
    ::testing::Values(
        Case{"hit", kPlain, true, kCentre, kCentre, false, false, {"down:box", "late", "up:box", "late"}},
        Case{"touch", kPlain, false, kCentre, kCentre, false, false, {"down:box", "late", "up:box", "late"}},
        Case{"releasedElsewhere",
             kPlain,
             true,
             kCentre,
             kCorner,
             false,
             false,
             {"down:box", "late", "up:box", "late"}},
        Case{"miss", kPlain, true, kCorner, kCentre, false, false, {}},
        Case{"nearestFirst",
             [](std::vector<std::string>* log) {
                 // The farther box is created first, so picking by creation order instead of
                 // distance would fail here.
                 Solid("far", 9, log);
                 Solid("box", 5, log);
             },
             true,
             kCentre,
             kCentre,
             false,
             false,
             {"down:box", "late", "up:box", "late"}},
        Case{"layerTheCameraDoesNotSee",
             [](std::vector<std::string>* log) {
                 // The builder runs after SetUp, so the front camera is the one the fixture made.
                 // Its mask loses only bit 8, the layer the box is moved to.
                 Solid("box", 5, log).gameObject().setLayer(kHiddenLayer);
                 Camera::allCameras().front()->setCullingMask(~(1 << kHiddenLayer));
             },
             true,
             kCentre,
             kCentre,
             false,
             false,
             {}},
        Case{"ignoreRaycastLayer",
             [](std::vector<std::string>* log) {
                 Solid("box", 5, log).gameObject().setLayer(Physics::IgnoreRaycastLayer);
             },
             true,
             kCentre,
             kCentre,
             false,
             false,
             {}},
        Case{"triggerIsSeenThrough",
             [](std::vector<std::string>* log) {
                 // The trigger at z = 3 stands before the box at z = 6, yet the press passes
                 // through it and the trigger's own log stays empty.
                 Solid("trigger", 3, log).setIsTrigger(true);
                 Solid("box", 6, log);
             },
             true,
             kCentre,
             kCentre,
             false,
             false,
             {"down:box", "late", "up:box", "late"}},
        Case{"canvasElementAbove", kPlain, true, kCentre, kCentre, false, true, {}},
        Case{"destroyedBeforeRelease", kPlain, true, kCentre, kCentre, true, false, {"down:box", "late"}},
        Case{"touchDestroyedBeforeRelease",
             kPlain,
             false,
             kCentre,
             kCentre,
             true,
             false,
             {"down:box", "late"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
