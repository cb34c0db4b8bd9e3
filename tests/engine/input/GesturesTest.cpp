/*
 * Feeds pointer and touch input to the gesture recogniser and checks the taps, drags and swipes it
 * reports. The fixture sets up a main camera with a box in front of it and registers one listener
 * per gesture type, each of which appends a Report to a shared list. The table test replays its
 * rows in that one scene and compares the list after each row. The remaining tests put a canvas
 * element in the way, change listeners during a call and pick through another camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/CanvasTest.h"

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{400, 300};  // over the box
constexpr glm::vec2 kCorner{20, 20};    // over nothing
constexpr int kBoxLayer = 9;

// A gesture reduced to plain values, with the picked object held by name, so that expected reports
// can be written as literals and compared with ==.
struct Report {
    Gesture::Type type;
    std::string picked;  // "" for none
    glm::vec2 delta;
    bool overGui;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a readable report on a mismatch. The names are indexed by the enum's numeric
// value, so their order has to follow that of Gesture::Type.
std::ostream& operator<<(std::ostream& os, const Report& r) {
    static const char* names[] = {"tap", "drag", "swipe"};
    return os << names[static_cast<int>(r.type)] << "(" << r.picked << ", " << r.delta.x << "," << r.delta.y
              << (r.overGui ? ", gui" : "") << ")";
}

class GesturesTest : public testing_support::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<Camera>();
        GameObject& box = GameObject::Create("Box");
        // Straight ahead of the camera, which stays at its default pose, so the screen's centre
        // picks the box and the corner misses it.
        box.transform().setPosition({0, 0, 10});
        box.setLayer(kBoxLayer);
        box.AddComponent<BoxCollider>();
        // The lambdas keep a pointer to the fixture, so they may run only while the test object
        // lives.
        for (auto type : {Gesture::Type::SimpleTap, Gesture::Type::Drag, Gesture::Type::Swipe})
            Gestures::Add(type, [this](const Gesture& g) { Record(g); });
    }
    void Record(const Gesture& g) {
        GameObject* picked = g.pickedObject.get();
        reports.push_back({g.type, picked ? picked->name() : "", g.deltaPosition, g.isOverGui});
    }
    static void Wait(float seconds) { Runtime::Step(seconds); }

    std::vector<Report> reports;
};

using T = Gesture::Type;

struct Case {
    const char* name;
    std::function<void()> gesture;
    int layerMask;
    std::vector<Report> expected;
};

const int kAll = Physics::DefaultRaycastLayers;
// Clears only bit 9 of the mask, so the box can't be picked while the other layers still can.
const int kNotBox = ~(1 << kBoxLayer);

const std::vector<Case>& Cases() {
    using D = testing_support::CanvasDriver;
    // Makes the driver's static functions public under a local name, because the captureless
    // lambdas below aren't members of a fixture.
    struct Driver : D {
        using D::Down;
        using D::Move;
        using D::Step;
        using D::Touch;
        using D::Up;
    };
    static const std::vector<Case> cases = {
        {"tap on the box",
         [] {
             Driver::Down(kCentre);
             Driver::Up(kCentre);
         },
         kAll,
         {{T::SimpleTap, "Box", {}, false}}},
        {"tap on nothing",
         [] {
             Driver::Down(kCorner);
             Driver::Up(kCorner);
         },
         kAll,
         {{T::SimpleTap, "", {}, false}}},
        {"tap off the pickable layers",
         [] {
             Driver::Down(kCentre);
             Driver::Up(kCentre);
         },
         kNotBox,
         {{T::SimpleTap, "", {}, false}}},
        {"press and release in one frame",
         [] {
             // Injects all three events before a single step, so the recogniser meets the press
             // and the release in the same frame.
             Input::InjectPointerMove(kCentre);
             Input::InjectPointerDown(kCentre);
             Input::InjectPointerUp(kCentre);
             Driver::Step();
         },
         kAll,
         {{T::SimpleTap, "Box", {}, false}}},
        {"a jitter within the threshold is still a tap",
         [] {
             Driver::Down(kCentre);
             // An offset of (6, 6) is about 8.5 pixels long and stays below the drag threshold;
             // the row that moves 20 pixels goes above it.
             Driver::Move(kCentre + glm::vec2(6, 6));
             Driver::Up(kCentre + glm::vec2(6, 6));
         },
         kAll,
         {{T::SimpleTap, "Box", {}, false}}},
        {"a long press is no tap",
         [] {
             Driver::Down(kCentre);
             Runtime::Step(0.6f);
             Driver::Up(kCentre);
         },
         kAll,
         {}},
        {"a move from the box drags it; each report has the movement since the last",
         [] {
             Driver::Down(kCentre);
             Driver::Move(kCentre + glm::vec2(30, 0));
             // Staying at the same point gives no report. The next one is therefore measured from
             // (30, 0): 40 - 30 = 10 across and -5 down the other axis.
             Driver::Move(kCentre + glm::vec2(30, 0));
             Driver::Move(kCentre + glm::vec2(40, -5));
             Driver::Up(kCentre + glm::vec2(40, -5));
         },
         kAll,
         {{T::Drag, "Box", {30, 0}, false}, {T::Drag, "Box", {10, -5}, false}}},
        {"a move from nothing swipes",
         [] {
             Driver::Down(kCorner);
             Driver::Move(kCorner + glm::vec2(0, 50));
             Driver::Up(kCorner + glm::vec2(0, 50));
         },
         kAll,
         {{T::Swipe, "", {0, 50}, false}}},
        {"a move from the box off the pickable layers swipes",
         [] {
             Driver::Down(kCentre);
             // The same kind of move from the box would be a drag, but with its layer masked out
             // the press picks nothing, which makes it a swipe.
             Driver::Move(kCentre + glm::vec2(-20, 0));
             Driver::Up(kCentre + glm::vec2(-20, 0));
         },
         kNotBox,
         {{T::Swipe, "", {-20, 0}, false}}},
        {"a finger taps",
         [] {
             Driver::Touch(3, TouchPhase::Began, kCentre);
             Driver::Step();
             Driver::Touch(3, TouchPhase::Ended, kCentre);
             Driver::Step();
         },
         kAll,
         {{T::SimpleTap, "Box", {}, false}}},
        {"a cancelled finger does not tap",
         [] {
             Driver::Touch(3, TouchPhase::Began, kCentre);
             Driver::Step();
             Driver::Touch(3, TouchPhase::Canceled, kCentre);
             Driver::Step();
         },
         kAll,
         {}},
        {"a finger swipes",
         [] {
             Driver::Touch(1, TouchPhase::Began, kCorner);
             Driver::Step();
             Driver::Touch(1, TouchPhase::Moved, kCorner + glm::vec2(25, 25));
             Driver::Step();
             Driver::Touch(1, TouchPhase::Ended, kCorner + glm::vec2(25, 25));
             Driver::Step();
         },
         kAll,
         {{T::Swipe, "", {25, 25}, false}}},
    };
    return cases;
}

}  // namespace

TEST_F(GesturesTest, ReportsTheTableOfGestures) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The rows share the scene and the listeners, so reports left from the previous row would
        // spoil this one. The mask has to be set before the press, as it decides what the gesture
        // picks.
        reports.clear();
        Gestures::setPickableLayers(c.layerMask);
        c.gesture();
        Step();
        EXPECT_EQ(reports, c.expected);
    }
}

TEST_F(GesturesTest, FlagsGesturesOverTheCanvasAndStillPicks) {
    // Covers the box on screen but not the corner: the tap is flagged as over the GUI and still
    // picks the box, while the swipe isn't flagged.
    Box("Button", kCentre, {100, 100});
    Step();
    Down(kCentre);
    Up(kCentre);
    Drag(kCorner, kCorner + glm::vec2(0, 40), 1);
    EXPECT_EQ(reports,
              (std::vector<Report>{{T::SimpleTap, "Box", {}, true}, {T::Swipe, "", {0, 40}, false}}));
}

TEST_F(GesturesTest, TapsComeBeforeLateUpdateAndListenersChangeOnlyForLaterReports) {
    std::vector<std::string> order;
    // Declared ahead of the first listener, which captures it by reference; its real id is known
    // only once the second listener is added.
    Gestures::ListenerId second = 0;
    const Gestures::ListenerId first = Gestures::Add(Gesture::Type::SimpleTap, [&](const Gesture&) {
        order.push_back("first");
        Gestures::Remove(second);
        Gestures::Add(Gesture::Type::SimpleTap, [&](const Gesture&) { order.push_back("added"); });
    });
    second = Gestures::Add(Gesture::Type::SimpleTap, [&](const Gesture&) { order.push_back("second"); });
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}))
        << "the removed one is not called, the added one waits";
    // Without this, the first listener would run again and add yet another one. The listener it
    // added during the earlier tap stays registered and is the only one to answer now.
    Gestures::Remove(first);
    order.clear();
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(order, (std::vector<std::string>{"added"}));
    // A null callback isn't registered, and the id 0 says so.
    EXPECT_EQ(Gestures::Add(Gesture::Type::Drag, nullptr), 0u);
}

TEST_F(GesturesTest, PicksThroughTheCameraItIsGiven) {
    // This camera stands at z = 20 and is turned to look back along -z, so it meets "Behind" at 15
    // before the box at 10. The main camera, looking the other way, meets the box first.
    GameObject& side = GameObject::Create("Side Camera");
    side.transform().setPosition({0, 0, 20});
    side.transform().setEulerAngles({0, 180, 0});
    auto& camera = side.AddComponent<Camera>();
    GameObject& behind = GameObject::Create("Behind");
    behind.transform().setPosition({0, 0, 15});
    behind.AddComponent<BoxCollider>();
    Gestures::setPickCamera(&camera);
    EXPECT_EQ(Gestures::Pick(kCentre), &behind) << "looking back from beyond both";
    engine::Destroy(side);
    // Destruction takes effect during the step, after which picking falls back to the main camera
    // without the pick camera being reset.
    Step();
    EXPECT_EQ(Gestures::Pick(kCentre), GameObject::Find("Box"))
        << "the main camera once the given one is gone";
}
