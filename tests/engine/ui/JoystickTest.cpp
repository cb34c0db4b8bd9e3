/*
 * Drives an on-screen joystick with injected mouse and touch input and checks its axis, the
 * thumb's position and the order of its callbacks. SetUp builds a new stick whose listeners append
 * to events and moves, so a test moves the pointer and then compares these logs. Pointer positions
 * are written as kCentre plus an offset from the middle of the stick. The last test also reads a
 * stick from layout text and copies another one in the middle of a press.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/ui/CanvasTypes.h"
#include "engine/ui/Joystick.h"
#include "support/CanvasTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr glm::vec2 kCentre{200, 150};

// A 200 x 200 stick (radius 100) with a thumb, and what it reported, in order.
class JoystickTest : public testing_support::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        GameObject& go = Box("stick", kCentre, {200, 200});
        thumb = &Box("thumb", kCentre, {40, 40}, &go.transform());
        stick = &go.AddComponent<Joystick>();
        stick->setThumb(static_cast<RectTransform*>(&thumb->transform()));
        stick->onMoveStart().AddListener([this] { events.push_back("start"); });
        stick->onMove().AddListener([this](glm::vec2 axis) {
            events.push_back("move");
            moves.push_back(axis);
        });
        stick->onMoveEnd().AddListener([this] { events.push_back("end"); });
        Step();
    }
    static bool Near(glm::vec2 a, glm::vec2 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
    // Measured from the thumb's anchor inside the stick, so at rest it reads {0, 0} and not
    // kCentre.
    glm::vec2 ThumbAt() const { return static_cast<RectTransform&>(thumb->transform()).anchoredPosition(); }

    Joystick* stick = nullptr;
    GameObject* thumb = nullptr;
    // Each reported move adds one entry here and its axis to moves. Tests clear events between
    // phases but leave moves to grow.
    std::vector<std::string> events;
    std::vector<glm::vec2> moves;
};

TEST_F(JoystickTest, TheAxisIsTheOffsetOverTheRadiusClampedToTheCircleAndZeroInTheDeadZone) {
    struct Case {
        const char* why;
        glm::vec2 offset;
        glm::vec2 axis;
    };
    // With radius 100, {300, 400} is 500 long, so it is scaled down to length 1 and gives {0.6,
    // 0.8}. The offset {6, 6} has length 8.5, or 0.085 of the radius, and counts as zero, while
    // 0.11 gets through: the edge of the dead zone lies between the two.
    const std::vector<Case> cases{
        {"half way right", {50, 0}, {0.5f, 0}},
        {"the rim below", {0, -100}, {0, -1}},
        {"past the rim keeps the direction", {300, 400}, {0.6f, 0.8f}},
        {"just out of the dead zone", {-11, 0}, {-0.11f, 0}},
        {"inside the dead zone", {6, 6}, {0, 0}},
    };
    // All cases share one stick, so each also relies on the release before it having put the stick
    // back to rest.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        events.clear();
        Down(kCentre);
        Move(kCentre + c.offset);
        EXPECT_TRUE(Near(stick->axis(), c.axis)) << stick->axis().x << ", " << stick->axis().y;
        // The thumb follows the clamped axis and not the raw pointer: it stops at the rim, and
        // stays centred in the dead zone.
        EXPECT_TRUE(Near(ThumbAt(), c.axis * 100.0f));
        const bool out = c.axis != glm::vec2(0.0f);
        EXPECT_EQ(stick->moving(), out);
        Up(kCentre + c.offset);
        EXPECT_FALSE(stick->pressed());
        EXPECT_TRUE(Near(ThumbAt(), {0, 0})) << "the thumb springs back";
        // Down, Move and Up give a single "move", because the release reports only the end. A
        // press that stays in the dead zone reports nothing, not even an end.
        const std::vector<std::string> expected =
            out ? std::vector<std::string>{"start", "move", "end"} : std::vector<std::string>{};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(JoystickTest, AMoveIsReportedEveryFrameOutsideTheDeadZoneAndEndsWhenTheThumbComesBack) {
    Down(kCentre);
    EXPECT_TRUE(stick->pressed());
    EXPECT_TRUE(events.empty()) << "a press on the centre is no move yet";
    Move(kCentre + glm::vec2(0, 60));
    // The pointer stands still in these two frames and the stick still reports. One move from Move
    // and one from each Step make three.
    Step();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "move", "move", "move"}));
    for (glm::vec2 axis : moves) EXPECT_TRUE(Near(axis, {0, 0.6f}));

    events.clear();
    Move(kCentre + glm::vec2(2, 0));
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"end"}) << "back in the dead zone while still held";
    // Leaving the dead zone again under the same press begins a second move with its own "start".
    // The last Step shows that nothing is reported after the release.
    Move(kCentre + glm::vec2(-80, 0));
    Up(kCentre + glm::vec2(-80, 0));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start", "move", "end"}));
}

TEST_F(JoystickTest, TheFingerThatPressedOwnsTheStickUntilItLifts) {
    Touch(0, TouchPhase::Began, kCentre + glm::vec2(50, 0));
    Step();
    // A finger that stays down is injected again before every Step, here as Stationary.
    Touch(0, TouchPhase::Stationary, kCentre + glm::vec2(50, 0));
    Touch(1, TouchPhase::Began, kCentre + glm::vec2(0, -50));
    Step();
    // Had the second finger taken over, its offset {0, -50} would read as {0, -0.5}.
    EXPECT_TRUE(Near(stick->axis(), {0.5f, 0})) << "a second finger does not take the stick";
    Touch(0, TouchPhase::Stationary, kCentre + glm::vec2(50, 0));
    Touch(1, TouchPhase::Ended, kCentre + glm::vec2(0, -50));
    Step();
    EXPECT_TRUE(stick->moving());
    Touch(0, TouchPhase::Ended, kCentre + glm::vec2(50, 0));
    Step();
    EXPECT_FALSE(stick->moving());
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "end");
}

TEST_F(JoystickTest, DisablingTheStickEndsTheMoveAndAPressAfterwardsIsIgnored) {
    Down(kCentre);
    Move(kCentre + glm::vec2(0, 90));
    // No frame runs between this call and the checks, so the release and the "end" event must
    // happen inside setEnabled itself.
    stick->setEnabled(false);
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "move", "end"}));
    // Lets go of the button still held from before, so that the Down below is a new press.
    Up(kCentre + glm::vec2(0, 90));
    events.clear();
    Down(kCentre + glm::vec2(0, 90));
    Up(kCentre + glm::vec2(0, 90));
    EXPECT_TRUE(events.empty());
}

TEST_F(JoystickTest, ALayoutSetsTheRadiusDeadZoneAndThumbAndACopyStartsReleased) {
    // The registry is shared by the whole process, so it is reset before the types are registered
    // and again at the end of the test.
    ComponentRegistry::Reset();
    CanvasTypes::Register();
    std::string error;
    const auto layout = Layout::Parse("stick", R"({
      "name": "joystick", "transform": {"type": "RectTransform", "sizeDelta": [300, 100]},
      "components": [{"type": "Image"},
                     {"type": "Joystick", "properties": {"radius": 80, "deadZone": 2, "thumb": "knob"}}],
      "children": [{"name": "knob", "transform": {"type": "RectTransform"}}]})",
                                      error);
    ASSERT_TRUE(layout) << error;
    GameObject& built = layout->Instantiate();
    const auto* read = built.GetComponent<Joystick>();
    ASSERT_NE(read, nullptr);
    // The given radius wins over the size: half the shorter side of 300 x 100 would be 50. The
    // dead zone of 2 is limited to 1.
    EXPECT_FLOAT_EQ(read->effectiveRadius(), 80.0f);
    EXPECT_FLOAT_EQ(read->deadZone(), 1.0f) << "a fraction of the radius";
    EXPECT_EQ(read->thumb(), built.transform().Find("knob"));

    Down(kCentre);
    Move(kCentre + glm::vec2(40, 0));
    // The original is held at axis 0.4 when it is copied. The copy must take neither the press nor
    // the axis, and its thumb must be its own child, not the original's.
    GameObject& copy = Instantiate(stick->gameObject());
    const auto* copied = copy.GetComponent<Joystick>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->pressed());
    EXPECT_EQ(copied->axis(), glm::vec2(0.0f));
    EXPECT_EQ(copied->thumb(), copy.transform().Find("thumb"));
    EXPECT_FLOAT_EQ(copied->effectiveRadius(), 100.0f) << "half the shorter side";
    ComponentRegistry::Reset();
}

}  // namespace
