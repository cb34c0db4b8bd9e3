/*
 * Tests pointer components with simulated mouse, touch and keyboard input: button clicks and long
 * presses, the trigger listener's delayed clicks, click sounds and the long-press utility. A test
 * builds a box on the canvas, attaches the component, sends input and advances frames, then
 * compares the callbacks collected in a vector or counter. Timing is checked from both sides, with
 * a frame count just short of a limit and one just past it. Since callbacks arrive during those
 * frames, the order of input, waiting and clearing is part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioManager.h"
#include "framework/AudioObject.h"
#include "support/CanvasTest.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/LongPressUtil.h"
#include "ui/framework/SmartAudio.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDrag.h"

using namespace engine;
using engine::ui::PointerEventData;

namespace {
class PointerControlsTest : public testing_support::CanvasTest {
protected:
    void TearDown() override {
        // Registrations are made through static calls and would outlive the test, so they are
        // dropped before the base fixture tears down the canvas objects.
        LongPressUtil::Reset();
        CanvasTest::TearDown();
    }
    // A button at the screen's centre writing its events into `log`.
    SmartButton& MakeButton() {
        GameObject& go = Box("button", {400, 300}, {100, 60});
        SmartButton& b = go.AddComponent<SmartButton>();
        b.onDown().AddListener(
            [this](PointerEventData& d) { log.push_back("down" + std::to_string(d.pointerId)); });
        b.onUp().AddListener([this] { log.push_back("up"); });
        b.onClick().AddListener([this] { log.push_back("click"); });
        b.onDoubleClick().AddListener([this] { log.push_back("double"); });
        // Logs where the press began, not where the pointer is when the wait ends; a press at x =
        // 410 gives longStart@410.
        b.onLongPressStart().AddListener([this](PointerEventData& d) {
            log.push_back("longStart@" + std::to_string(static_cast<int>(d.pressPosition.x)));
        });
        b.onLongPressEnd().AddListener([this] { log.push_back("longEnd"); });
        return b;
    }
    // Only the events named, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        // Names match as prefixes, so "long" picks both longStart@410 and longEnd, and "down"
        // picks down0 and down-1. The order of the log is kept.
        for (const auto& e : log)
            for (const char* n : names)
                if (e.rfind(n, 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(PointerControlsTest, ClicksPairIntoDoubleClicksWithinTheWindow) {
    struct Case {
        const char* name;
        std::vector<int> pauses;  // frames of 0.02 s before each further click
        std::vector<std::string> expected;
    };
    // The third case shows that a double click uses up its pair: the third click starts a new one
    // and is not joined to the second.
    const Case cases[] = {
        {"0.3 s apart", {13}, {"click", "click", "double"}},
        {"0.5 s apart", {23}, {"click", "click"}},
        {"three quick", {0, 0}, {"click", "click", "double", "click"}},
    };
    for (const Case& c : cases) {
        SmartButton& b = MakeButton();
        Step();
        log.clear();
        Click({400, 300});
        for (int pause : c.pauses) {
            // The pause is only part of the gap: 13 frames are 0.26 s and 23 are 0.46 s, and the
            // click's own steps bring them to the times in the case names.
            Frames(pause, kFrame);
            Click({400, 300});
        }
        EXPECT_EQ(Only({"click", "double"}), c.expected) << c.name;
        // The next case puts its button on the same spot, so this one has to go first. Thirty
        // frames are 0.6 s, longer than the 0.5 s that no longer pairs.
        Destroy(b.gameObject());
        Frames(30, kFrame);
    }
}

TEST_F(PointerControlsTest, LongPressStartsOnceWithThePressAndEndsOnRelease) {
    MakeButton();
    Step();
    // Pressing off centre gives the press its own x: the logged 410 can be neither the button's
    // centre at 400 nor the later pointer position at 420.
    Down({410, 300});
    Frames(34, kFrame);  // 0.68 s: not yet
    EXPECT_EQ(Only({"long"}), std::vector<std::string>{});
    // Reaches 37 frames or 0.74 s, so the long press starts between 0.68 and 0.74 s. The 20 frames
    // after the move would reveal a second start.
    Frames(3, kFrame);
    Move({420, 300});  // a small move starts no drag
    Frames(20, kFrame);
    EXPECT_EQ(Only({"long"}), std::vector<std::string>{"longStart@410"});
    Up({420, 300});
    EXPECT_EQ(Only({"up", "long", "click"}),
              (std::vector<std::string>{"longStart@410", "up", "longEnd", "click"}))
        << "the click after a long press is not suppressed";
}

TEST_F(PointerControlsTest, ADragPreventsOrEndsTheLongPress) {
    SmartButton& b = MakeButton();
    b.gameObject().AddComponent<SmartDrag>();  // the cell's drag, on the same object
    Step();
    Down({400, 300});
    Move({450, 300});  // past the threshold: the drag begins
    // One second is well past the long-press time, so the empty result means the drag cancelled
    // the wait and did not just come too early.
    Frames(50, kFrame);
    Up({450, 300});
    EXPECT_EQ(Only({"long"}), std::vector<std::string>{});
    log.clear();
    Down({400, 300});
    // After 0.8 s the long press has started, and the drag must end it during the move. The check
    // therefore stands before the release, which would also end it.
    Frames(40, kFrame);
    Move({450, 300});
    EXPECT_EQ(Only({"long"}), (std::vector<std::string>{"longStart@400", "longEnd"}));
    Up({450, 300});
}

TEST_F(PointerControlsTest, NotInteractableRightButtonAndASecondFingerRaiseNothingUnwanted) {
    SmartButton& b = MakeButton();
    Step();
    b.setInteractable(false);
    Down({400, 300});
    Frames(50, kFrame);
    Up({400, 300});
    EXPECT_EQ(log, std::vector<std::string>{}) << "not interactable: the wait runs and ends silently";
    b.setInteractable(true);
    // Button 1 is the right button. Its down and up may still be logged, which is why only clicks
    // are compared.
    Click({400, 300}, 1);
    EXPECT_EQ(Only({"click"}), std::vector<std::string>{}) << "the right button does not click";
    log.clear();
    // Two fingers: the second press replaces the wait, the first release stops it; no long press follows.
    Touch(0, TouchPhase::Began, {390, 300});
    Step();
    Touch(1, TouchPhase::Began, {410, 300});
    Step();
    Touch(0, TouchPhase::Ended, {390, 300});
    Step();
    // Finger 1 stays down for 1.2 s here, long enough for a long press if the first finger's
    // release had not stopped the wait.
    Frames(60, kFrame);
    EXPECT_EQ(Only({"long"}), std::vector<std::string>{});
    Touch(1, TouchPhase::Ended, {410, 300});
    Step();
    // Touches report their finger index as the pointer id, while the mouse press in the next test
    // reports -1.
    EXPECT_EQ(Only({"down", "up"}), (std::vector<std::string>{"down0", "down1", "up", "up"}));
}

TEST_F(PointerControlsTest, ButtonDestroyedInItsOwnDownCallbackStopsItsWait) {
    SmartButton& b = MakeButton();
    // This listener is added after the logging one, so the press is logged before the button goes.
    // From then on b refers to a destroyed button and must not be used.
    b.onDown().AddListener([&b](PointerEventData&) { Destroy(b.gameObject()); });
    Step();
    Down({400, 300});
    // 1.2 s would cover the long-press time; neither a long press nor the release may reach the
    // log.
    Frames(60, kFrame);
    Up({400, 300});
    EXPECT_EQ(log, std::vector<std::string>{"down-1"});
}

TEST_F(PointerControlsTest, TriggerListenerWaitsForADoubleClickAndTimesTheLongDown) {
    GameObject& go = Box("area", {400, 300}, {200, 200});
    EventTriggerListener& l = EventTriggerListener::Get(go);
    // Asking again must return the listener already on the object, or callbacks would be spread
    // over two components.
    EXPECT_EQ(&EventTriggerListener::Get(go), &l);
    std::vector<std::string> calls;
    l.onClick = [&](GameObject* o) { calls.push_back("click:" + o->name()); };
    Click({400, 300});
    EXPECT_EQ(calls, std::vector<std::string>{"click:area"}) << "no double-click callback: at once";
    calls.clear();
    // Once a double-click callback is set, a single click has to wait to see whether a second
    // follows. It arrives between 0.18 and 0.22 s.
    l.onDoubleClick = [&](GameObject*) { calls.push_back("double"); };
    Click({400, 300});
    Frames(9, kFrame);  // 0.18 s after the click: still waiting
    EXPECT_EQ(calls, std::vector<std::string>{});
    Frames(2, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"click:area"});
    calls.clear();
    // The second click falls within the wait, so the pair yields the double click alone and the
    // pending single click is dropped.
    Click({400, 300});
    Click({400, 300});
    Frames(20, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"double"});
    calls.clear();
    l.onLongDown = [&](GameObject*) { calls.push_back("long"); };
    Down({400, 300});
    // 24 frames are 0.48 s and two more make 0.52 s, which puts the long down between them. The
    // next 30 frames check that it does not repeat while held.
    Frames(24, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{});
    Frames(2, kFrame);
    Frames(30, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"long"});
    Up({400, 300});
    Frames(20, kFrame);  // the release's own click, delayed
    calls.clear();
    Down({400, 300});
    // Released after 0.2 s; the following 0.8 s would expose a long-down timer left running.
    Frames(10, kFrame);
    Up({400, 300});
    Frames(40, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"click:area"}) << "released early: no long down";
}

TEST_F(PointerControlsTest, TriggerListenerForgetsTheDragAtEveryDragEnd) {
    GameObject& go = Box("area", {400, 300}, {200, 200});
    EventTriggerListener& l = EventTriggerListener::Get(go);
    int clicks = 0, doubles = 0;
    l.onClick = [&](GameObject*) { ++clicks; };
    l.onDoubleClick = [&](GameObject*) { ++doubles; };
    l.onDrag = [](PointerEventData&) {};  // no end-of-drag callback
    Drag({400, 300}, {450, 300});
    Frames(20, kFrame);
    // Whatever the drag's own release counted is discarded after its delay has passed, so only the
    // later click is measured.
    clicks = 0;
    Click({400, 300});
    // The double-click callback delays the single click, so 0.4 s must pass before it can be
    // counted.
    Frames(20, kFrame);
    EXPECT_EQ(clicks, 1) << "a click after the drag is not swallowed";
    EXPECT_EQ(doubles, 0);
}

TEST_F(PointerControlsTest, SmartAudioPlaysTheClickOnlyBesideASelectable) {
    Log::Capture capture;
    GameObject& bare = Box("bare", {200, 300}, {100, 100});
    bare.AddComponent<SmartAudio>();
    EXPECT_TRUE(capture.Contains("SmartAudio Component must be used with Selectable Component"));
    Click({200, 300});
    // Has to be checked before the second box is clicked, since that click creates the sound this
    // line expects to be absent.
    EXPECT_EQ(AudioManager::instance().channel(AudioManager::AudioType::UI), nullptr);
    GameObject& button = Box("button", {600, 300}, {100, 100});
    // The button goes on first because SmartAudio looks for a selectable as soon as it is added,
    // as the warning above shows.
    button.AddComponent<engine::ui::Button>();
    EXPECT_EQ(button.AddComponent<SmartAudio>().audioKey(), "ui_click");
    Click({600, 300});
    AudioObject* played = AudioManager::instance().channel(AudioManager::AudioType::UI);
    ASSERT_NE(played, nullptr);
    EXPECT_NE(played->key().find("ui_click"), std::string::npos) << played->key();
}

TEST_F(PointerControlsTest, LongPressUtilRunsDownLongAndRepeatingActionsOfPressedObjects) {
    GameObject& a = Box("a", {400, 300}, {100, 100});
    std::vector<std::string> calls;
    LongPressUtil::AddDown(&a, [&] { calls.push_back("down"); });
    LongPressUtil::AddDown(&a, [&] { calls.push_back("again"); });  // already registered: ignored
    LongPressUtil::AddLongPress(&a, [&] { calls.push_back("long"); });
    LongPressUtil::AddPersistLongPress(&a, [&] { calls.push_back("repeat"); });
    Down({400, 300});
    // Called directly with the position of the box, so the long action runs without waiting for a
    // timer and also starts the repeating one.
    LongPressUtil::instance().OnLongPress(0, {400, 300});
    Frames(5, 0.05f);  // 0.25 s: two repeats at 0.1 and 0.2
    LongPressUtil::OnUp(0, {400, 300}, 0.3f);
    // Another 0.25 s would add two more repeats if OnUp had not stopped them.
    Frames(5, 0.05f);
    Up({400, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "long", "repeat", "repeat"}));
    LongPressUtil::Remove(&a);
    // Removal empties the handler but leaves the listener component on the object, so it can still
    // be fetched here.
    EXPECT_FALSE(static_cast<bool>(a.GetComponent<EventTriggerListener>()->onDown));
}

TEST_F(PointerControlsTest, SubmitPressesTheSelectedButtonAndFlashesItsPressedTint) {
    SmartButton& b = MakeButton();
    engine::ui::ColorBlock colors;
    colors.fadeDuration = 0.1f;
    b.setColors(colors);
    Click({400, 300});  // selects it
    Frames(30, kFrame);
    // With the pointer away from the button, the highlight expected at the end can come only from
    // the selection and not from hovering.
    Move({700, 500});
    Frames(10, kFrame);
    log.clear();
    Input::InjectKeyDown(KeyCode::Return);
    Step();
    Input::InjectKeyUp(KeyCode::Return);
    EXPECT_EQ(Only({"click"}), std::vector<std::string>{"click"});
    const engine::ui::Graphic& g = *b.targetGraphic();
    EXPECT_EQ(g.rendererColor(), colors.pressedColor) << "pressed at once";
    // Eight frames are 0.16 s, past the 0.1 s fade, so the colour has settled and can be compared
    // exactly.
    Frames(8, kFrame);
    EXPECT_EQ(g.rendererColor(), colors.highlightedColor)
        << "back to its state (selected) once the fade time passed";
}
