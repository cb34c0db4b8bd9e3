/*
 * Sends mouse, touch and scroll input through the event system and checks which handlers are
 * called, and in what order. Recorder implements the handler interfaces and writes every call as a
 * line of text into the log of the running test, reached through the journal pointer. A test
 * places boxes with recorders, injects input over one or more frames and compares the whole log,
 * so a surplus event fails it just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/CanvasTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Set by each test's SetUp, because every test has its own fixture object and log. Recorders write
// through it without a null check.
std::vector<std::string>* journal = nullptr;

// Writes the events it receives as "name.event", with the click count, button and pointer id where they tell.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
public:
    bool destroyOnDown = false;
    void OnPointerDown(PointerEventData& d) override {
        // Noted before the destruction, while the object's name can still be read.
        Note("down" + std::to_string(d.pointerId));
        if (destroyOnDown) Destroy(gameObject());
    }
    void OnPointerUp(PointerEventData& d) override { Note("up" + std::to_string(d.pointerId)); }
    void OnPointerClick(PointerEventData& d) override {
        // The button is written as its number: "click2b0" is the second click of the left button
        // and "b1" means the right one.
        Note("click" + std::to_string(d.clickCount) + "b" + std::to_string(static_cast<int>(d.button)));
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    // Here pointerDrag is the object being dragged, not the one dropped on, so
    // "target.drop:source" names both ends.
    void OnDrop(PointerEventData& d) override { Note("drop:" + d.pointerDrag->name()); }
    void OnScroll(PointerEventData& d) override {
        Note("scroll" + std::to_string(static_cast<int>(d.scrollDelta.y)));
    }

private:
    void Note(const std::string& e) { journal->push_back(gameObject().name() + "." + e); }
};

class PointerEventsTest : public testing_support::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        journal = &log;
    }
    // Only the events that are not drags steps, for short expectations.
    std::vector<std::string> Without(const std::string& skip) const {
        std::vector<std::string> out;
        // Matches anywhere in the line, object name included. Skipping "drag" removes the repeated
        // drag steps but keeps begin, drop and end.
        for (const auto& e : log)
            if (e.find(skip) == std::string::npos) out.push_back(e);
        return out;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(PointerEventsTest, ClicksCountWithinTheIntervalAndCarryTheirButton) {
    Box("a", {400, 300}, {100, 100}).AddComponent<Recorder>();
    Step();
    Click({400, 300});
    Click({400, 300});   // 0.04 s after the first press
    Frames(20, kFrame);  // 0.4 s pause: the next press starts again at one
    Click({400, 300});
    Click({400, 300}, 1);  // the right button is its own pointer
    // The left mouse button has pointer id -1 and the right one -2. The last click counts as one
    // although it directly follows a left click, since each pointer keeps its own count.
    EXPECT_EQ(log, (std::vector<std::string>{"a.down-1", "a.up-1", "a.click1b0", "a.down-1", "a.up-1",
                                             "a.click2b0", "a.down-1", "a.up-1", "a.click1b0", "a.down-2",
                                             "a.up-2", "a.click1b1"}));
}

TEST_F(PointerEventsTest, TwoFingersPressReleaseAndClickIndependently) {
    Box("left", {200, 300}, {100, 100}).AddComponent<Recorder>();
    Box("right", {600, 300}, {100, 100}).AddComponent<Recorder>();
    Step();
    Touch(0, TouchPhase::Began, {200, 300});
    Step();
    // Finger 0 must be sent again while finger 1 lands, so that both are down in the same frame.
    Touch(0, TouchPhase::Stationary, {200, 300});
    Touch(1, TouchPhase::Began, {600, 300});
    Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(2)) << "no such finger";
    Touch(0, TouchPhase::Ended, {200, 300});
    Touch(1, TouchPhase::Stationary, {600, 300});
    // Only finger 0 lifts in this frame: the left box gets its up and click while the right one
    // stays pressed until the next Step.
    Step();
    Touch(1, TouchPhase::Ended, {600, 300});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"left.down0", "right.down1", "left.up0", "left.click1b0",
                                             "right.up1", "right.click1b0"}));
}

TEST_F(PointerEventsTest, DragStartsPastTheThresholdAndDropsOnTheHandlerUnderThePointer) {
    Box("source", {200, 300}, {100, 100}).AddComponent<Recorder>();
    Box("target", {600, 300}, {100, 100}).AddComponent<Recorder>();
    Step();
    Down({200, 300});
    Move({205, 300});  // within the 10 pixels
    EXPECT_EQ(log, (std::vector<std::string>{"source.down-1"}));
    // Now 100 pixels from the press, so the drag begins, on the source where the press was.
    Move({300, 300});
    Move({600, 300});
    Up({600, 300});
    // On release the source gets its up first, then the target the drop, and the source the end
    // last. There is no click, as the press turned into a drag.
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"source.down-1", "source.begin", "source.up-1",
                                                         "target.drop:source", "source.end"}));
}

TEST_F(PointerEventsTest, ScrollReachesTheHandlerUnderTheMouse) {
    Box("list", {400, 300}, {200, 200}).AddComponent<Recorder>();
    // Puts the mouse over the list first, because a scroll goes to whatever is under the pointer.
    Move({400, 300});
    Input::InjectScroll({0, 3});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"list.scroll3"}));
}

TEST_F(PointerEventsTest, PointerSequencesOutOfOrderLeaveNoStuckState) {
    GameObject& a = Box("a", {400, 300}, {100, 100});
    Recorder& rec = a.AddComponent<Recorder>();
    Step();
    // A release without a press, a touch ending twice, a cancelled touch.
    Up({400, 300});
    Touch(3, TouchPhase::Ended, {400, 300});
    Step();
    Touch(4, TouchPhase::Began, {400, 300});
    Step();
    // The press is closed with an up but no click. The Ended that follows finds no press left and
    // adds nothing.
    Touch(4, TouchPhase::Canceled, {400, 300});
    Step();
    Touch(4, TouchPhase::Ended, {400, 300});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.down4", "a.up4"})) << "a cancelled touch does not click";
    // A mouse that leaves mid-drag ends the drag where it is released.
    log.clear();
    // The pointer is released far from the box, yet up and end still go to the object that was
    // pressed. With no handler under the pointer there is no drop.
    Drag({400, 300}, {790, 590});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"a.down-1", "a.begin", "a.up-1", "a.end"}));
    EXPECT_FALSE(EventSystem::current()->pointer().dragging);
    // A handler that destroys its own object in its down callback gets nothing more.
    log.clear();
    rec.destroyOnDown = true;
    Down({400, 300});
    // 80 pixels is past the threshold, so a surviving object would have received a begin here.
    Move({480, 300});
    Up({480, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"a.down-1"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}
