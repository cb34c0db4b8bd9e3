/*
 * Drives the interactive controls with simulated pointer and text input and checks their values,
 * their visuals and the notifications they send. Each test builds its controls under the fixture's
 * canvas, registers listeners that append to local lists or counters, and then steps frames. Input
 * takes effect when a frame runs, so injected text is followed by a step before its result is
 * read. The tests cover toggle groups, tinting, the dropdown's list, scrolling, text entry and
 * event triggers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/CanvasTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
class ControlsTest : public testing_support::CanvasTest {
protected:
    // Builds a toggle with a check graphic and writes its changes to the log as "name.on" or
    // "name.off". The listener keeps a reference to the log, so the log has to outlive the
    // toggle's notifications. The group may be null.
    Toggle& MakeToggle(const char* name, glm::vec2 at, ToggleGroup* group, std::vector<std::string>& log) {
        GameObject& go = Box(name, at, {80, 40});
        Toggle& t = go.AddComponent<Toggle>();
        GameObject& check = Box("check", at, {20, 20}, &go.transform());
        // The check must not catch the pointer in place of the toggle's box.
        check.GetComponent<Image>()->setRaycastTarget(false);
        t.setGraphic(check.GetComponent<Image>());
        if (group) t.setGroup(group);
        std::string n = name;
        t.onValueChanged().AddListener([&log, n](bool on) { log.push_back(n + (on ? ".on" : ".off")); });
        return t;
    }
    // The text is no raycast target, so clicks go to the control it belongs to.
    Text& Label(const char* name, Transform& parent) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
        Text& t = go.AddComponent<Text>();
        t.setRaycastTarget(false);
        return t;
    }
};
}  // namespace

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndFadesTheChecks) {
    std::vector<std::string> log;
    ToggleGroup& group = canvasObject->AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {200, 300}, &group, log);
    Toggle& b = MakeToggle("b", {400, 300}, &group, log);
    Toggle& c = MakeToggle("c", {600, 300}, &group, log);
    a.setIsOn(true);
    Step();
    // Drops the entry made by switching a on, so the log holds only what the click causes.
    log.clear();
    Click({400, 300});
    // The group switches the old toggle off before the new one reports that it is on.
    EXPECT_EQ(log, (std::vector<std::string>{"a.off", "b.on"}));
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    Click({400, 300});  // the only one on stays on, silently
    EXPECT_TRUE(b.isOn());
    // The check fades over 0.1 s of unscaled time, whatever the time scale.
    Time::setTimeScale(0.0f);
    // With the time scale at zero, a fade driven by scaled time would stand still at alpha 0. A
    // value between 0 and 1 right after the click shows that it has begun and is not instant.
    Click({600, 300});
    const Graphic& check = *c.graphic();
    EXPECT_GT(check.rendererColor().a, 0.0f);
    EXPECT_LT(check.rendererColor().a, 1.0f);
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(check.rendererColor().a, 1.0f);
    EXPECT_FLOAT_EQ(b.graphic()->rendererColor().a, 0.0f);
    // The time scale is global, so it is put back before going on.
    Time::setTimeScale(1.0f);
    // Switching all off by code works even though the group does not let a click do so, and it
    // leaves that setting as it was.
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff());
    group.setAllowSwitchOff(true);
    c.setIsOn(true);
    log.clear();
    // Now that switching off is allowed, the same click on the only active toggle turns it off and
    // is reported.
    Click({600, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"c.off"}));
}

TEST_F(ControlsTest, SelectableTintsFollowHoverPressAndInteractable) {
    GameObject& go = Box("button", {400, 300}, {100, 40});
    Toggle& t = go.AddComponent<Toggle>();
    ColorBlock colors;
    // Without a fade the tint can be compared straight after the input, with no frames in between.
    colors.fadeDuration = 0.0f;
    t.setColors(colors);
    // No target graphic was set, so this relies on the toggle having taken the Image of its own
    // box.
    const Graphic& g = *t.targetGraphic();
    Move({400, 300});
    EXPECT_EQ(t.currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(g.rendererColor(), colors.highlightedColor);
    Down({400, 300});
    EXPECT_EQ(g.rendererColor(), colors.pressedColor);
    Up({400, 300});
    // The pointer is still over the control, so this also shows that the disabled tint wins over
    // the highlighted one.
    t.setInteractable(false);
    EXPECT_EQ(g.rendererColor(), colors.disabledColor);
}

TEST_F(ControlsTest, DropdownListShowsTheOptionsAndAChoiceOrAPressBesideItClosesIt) {
    GameObject& root = Box("dropdown", {400, 500}, {200, 40});
    Dropdown& d = root.AddComponent<Dropdown>();
    d.setCaptionText(&Label("caption", root.transform()));
    GameObject& templ = Box("Template", {400, 400}, {200, 120}, &root.transform());
    GameObject& item = Box("Item", {400, 440}, {200, 40}, &templ.transform());
    item.AddComponent<Toggle>();
    Label("label", item.transform());
    // The template is only a pattern and is hidden before it is handed over; the dropdown shows a
    // list of its own.
    templ.SetActive(false);
    d.setTemplate(static_cast<RectTransform*>(&templ.transform()));
    d.AddOptions({"one", "two", "three"});
    std::vector<int> chosen;
    d.onValueChanged().AddListener([&](int v) { chosen.push_back(v); });
    // Adding options selects nothing by hand: the value stays 0 and the caption takes the first
    // option.
    EXPECT_EQ(d.captionText()->text(), "one");

    Click({400, 500});
    ASSERT_TRUE(d.IsExpanded());
    std::vector<std::string> names;
    // Counts active children only, so a hidden child of the list does not appear among the names.
    for (Transform* t : d.list()->transform().children())
        if (t->gameObject().activeSelf()) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Item 0: one", "Item 1: two", "Item 2: three"}));
    // The list lies where the template does, from y 340 to 460. With items 40 high the first is
    // centred at 440, the second at 400 and the third at 360, so this click picks index 1.
    Click({400, 400});
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(d.captionText()->text(), "two");
    EXPECT_FALSE(d.IsExpanded());

    Click({400, 500});
    ASSERT_TRUE(d.IsExpanded());
    Click({100, 100});  // the blocker takes it
    EXPECT_FALSE(d.IsExpanded());
    // Closing the list from outside is no choice: no further notification is sent and the value
    // stays.
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(d.value(), 1);
    // Destroyed while open: the list and the blocker go with it.
    Click({400, 500});
    Destroy(root);
    // Destruction is completed by the next step, after which the canvas must have no children
    // left.
    Step();
    EXPECT_EQ(canvasObject->transform().children().size(), 0u);
}

TEST_F(ControlsTest, ScrollRectDragsClampsSpringsBackAndCoasts) {
    GameObject& view = Box("view", {400, 300}, {200, 200});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& contentObject = GameObject::CreateWith<RectTransform>("content", &view.transform());
    auto& content = static_cast<RectTransform&>(contentObject.transform());
    // With the pivot at its top edge, the content's position is that of its top. It is 600 high in
    // a view of 200, so 400 can be scrolled: y runs from 100 at the top to 500 at the bottom, and
    // the normalized position from 1 to 0.
    content.setPivot({0.5f, 1.0f});
    content.setSizeDelta({200, 600});
    content.setAnchoredPosition({0, 100});  // its top at the view's top
    scroll.setContent(&content);
    scroll.setHorizontal(false);
    scroll.setMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content rests where the drag leaves it, so exact values can be checked.
    scroll.setInertia(false);
    std::vector<float> positions;
    scroll.onValueChanged().AddListener([&](glm::vec2 p) { positions.push_back(p.y); });
    Step();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    // The first 20 only pass the drag threshold and do not move the content; just the second move
    // counts. So drag(250, 100) takes y from 100 to 200.
    auto drag = [](float from, float by) {
        Down({400, from});
        Move({400, from + 20});  // begins the drag
        Move({400, from + 20 + by});
        Up({400, from + 20 + by});
    };
    drag(250, 100);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 200.0f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0.0f);
    EXPECT_FALSE(positions.empty());
    // Five drags of 60 add 300, which brings y from 200 to the end at 500. Each one starts again
    // at 220, so the pointer stays within the view.
    drag(220, 60);
    drag(220, 60);
    drag(220, 60);
    drag(220, 60);
    drag(220, 60);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 500.0f) << "clamped at the bottom end";
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    scroll.setVerticalNormalizedPosition(0.5f);
    // Halfway along the 400 of travel: 100 + 200 = 300.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 300.0f);

    // Elastic: pulled past the top it gives less than the pointer, and springs back once let go.
    scroll.setVerticalNormalizedPosition(1.0f);
    scroll.setMovementType(ScrollRect::MovementType::Elastic);
    Down({400, 300});
    Move({400, 280});
    // A drag of 100 downwards at full rate would bring y from 100 to 0. The elastic resistance has
    // to leave it somewhere between.
    Move({400, 180});
    const float pulled = content.anchoredPosition().y;
    EXPECT_LT(pulled, 100.0f);
    EXPECT_GT(pulled, 0.0f);
    Up({400, 180});
    Frames(60, kFrame);
    EXPECT_NEAR(content.anchoredPosition().y, 100.0f, 0.5f);

    // Inertia: a quick drag keeps the content moving until stopped.
    scroll.setInertia(true);
    Down({400, 200});
    Move({400, 220});
    Move({400, 260});
    // The moves come in quick succession so that a speed is built up before the release. The
    // content is then near 180, far enough from the end at 500 to coast.
    Move({400, 300});
    Up({400, 300});
    const float released = content.anchoredPosition().y;
    Step();
    EXPECT_GT(content.anchoredPosition().y, released);
    EXPECT_GT(scroll.velocity().y, 0.0f);
    // Must end the coasting at once, so the next step leaves the position unchanged.
    scroll.StopMovement();
    const float stopped = content.anchoredPosition().y;
    Step();
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, stopped);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinItsTypeAndLimit) {
    GameObject& go = Box("field", {400, 300}, {200, 40});
    InputField& field = go.AddComponent<InputField>();
    field.setTextComponent(&Label("text", go.transform()));
    field.setContentType(InputField::ContentType::IntegerNumber);
    field.setCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field.onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    Input::InjectText("5");  // not focused yet: ignored
    Step();
    Click({400, 300});
    EXPECT_TRUE(field.isFocused());
    // The letter is dropped and the rest kept, giving "-12". The text of one step makes one
    // notification, not one for each character.
    Input::InjectText("-1a2");
    Step();
    // Only one place is left under the limit of 4, as the minus sign counts too, so just the 3 is
    // taken.
    Input::InjectText("3456");  // past the limit
    Step();
    Input::InjectText("\b\b");
    Step();
    // A newline ends the editing: it reports the final text, takes the focus away and is not added
    // to the text.
    Input::InjectText("\n");
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"-12", "-123", "-1"}));
    EXPECT_EQ(ends, std::vector<std::string>{"-1"});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.textComponent()->text(), "-1");

    field.setContentType(InputField::ContentType::Password);
    // The string has five bytes but three characters, and the mask has to count characters.
    field.setText("ab\xe4\xbd\xa0");  // two letters and one wide character
    EXPECT_EQ(field.textComponent()->text(), "***");
    // A lower limit also cuts the text already there.
    field.setCharacterLimit(2);
    EXPECT_EQ(field.text(), "ab");
}

TEST_F(ControlsTest, EventTriggerRunsTheEntriesOfEachKind) {
    GameObject& go = Box("trigger", {400, 300}, {100, 100});
    EventTrigger& trigger = go.AddComponent<EventTrigger>();
    int clicks = 0, drags = 0;
    // Asking for an entry by its kind is enough to have it; two kinds asked for here leave two
    // entries in the list.
    trigger.EntryFor(EventTrigger::EventTriggerType::PointerClick).AddListener([&](BaseEventData&) {
        ++clicks;
    });
    trigger.EntryFor(EventTrigger::EventTriggerType::Drag).AddListener([&](BaseEventData&) { ++drags; });
    Click({400, 300});
    // Presses and releases on the same object, so it adds the second click to the one before.
    Drag({400, 300}, {400, 340});
    EXPECT_EQ(clicks, 2) << "a drag of the pressed object itself keeps its click";
    EXPECT_EQ(drags, 4);
    EXPECT_EQ(trigger.triggers().size(), 2u);
}
