/*
 * Covers toggles in a group, a dropdown with two arrow pictures and cells dragged onto one
 * another, using simulated pointer input on a canvas. Helpers build the toggles and cells and
 * attach listeners that write readable event strings, so a test can compare the exact order across
 * several objects. The dragged cell and the current drop target are static state of SmartDrag,
 * which the drag tests check during and after the gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/CanvasTest.h"
#include "ui/framework/SmartDrag.h"
#include "ui/framework/SmartDropdown.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/SmartToggleGroup.h"

using namespace engine;

namespace {
class SmartToggleAndDragTest : public testing_support::CanvasTest {
protected:
    SmartToggle& MakeToggle(int index, SmartToggleGroup& group) {
        // Toggles are 100 wide and 200 apart: index 0 is centred at x = 150, index 1 at 350 and
        // index 2 at 550, so a click meets one of them only.
        GameObject& go = Box("tab", {150.0f + 200.0f * index, 300}, {100, 40});
        SmartToggle& t = go.AddComponent<SmartToggle>();
        t.index = index;
        GameObject& on = Box("on", {150.0f + 200.0f * index, 300}, {20, 20}, &go.transform());
        on.GetComponent<ui::Image>()->setRaycastTarget(false);
        t.onGraphic = Ref<ui::Graphic>(on.GetComponent<ui::Graphic>());
        t.setGroup(&group);
        // Attached after the toggle has joined its group, so anything raised by joining stays out
        // of the log.
        t.onValueChanged().AddListener(
            [this](bool isOn, int i) { log.push_back(std::to_string(i) + (isOn ? ":on" : ":off")); });
        return t;
    }
    SmartDrag& MakeCell(const char* name, glm::vec2 at, std::vector<std::string>& events) {
        GameObject& cell = Box(name, at, {80, 80});
        GameObject& icon = Box("icon", at, {60, 60}, &cell.transform());
        // The picture moves with the pointer during a drag; with raycasts on it would cover the
        // cell below and hide the drop target.
        icon.GetComponent<ui::Image>()->setRaycastTarget(false);
        SmartDrag& d = cell.AddComponent<SmartDrag>();
        d.target = Ref<ui::Graphic>(icon.GetComponent<ui::Graphic>());
        // The listeners run long after this call, so each captures its own copy of the name and
        // not the pointer.
        const std::string n = name;
        d.onBeginDrag().AddListener([&events, n] { events.push_back(n + ".begin"); });
        d.onEndDrag().AddListener([&events, n] { events.push_back(n + ".end"); });
        d.onDragEnter().AddListener([&events, n] { events.push_back(n + ".enter"); });
        d.onDragExit().AddListener([&events, n] { events.push_back(n + ".exit"); });
        d.onDragin().AddListener([&events, n] {
            // Notes which cell is being dragged at the moment of the drop, which shows that the
            // drag is still registered when the target is told.
            events.push_back(n + ".dragin<" +
                             (SmartDrag::currentDrag() ? SmartDrag::currentDrag()->gameObject().name() : "") +
                             ">");
        });
        return d;
    }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SmartToggleAndDragTest, GroupWithoutSwitchOffKeepsOneOnAndReportsIt) {
    SmartToggleGroup& group = canvasObject->AddComponent<SmartToggleGroup>();
    std::vector<int> groupEvents;
    group.onValueChangeEvent().AddListener([&](SmartToggle* t) { groupEvents.push_back(t->index); });
    SmartToggle& first = MakeToggle(0, group);
    MakeToggle(1, group);
    MakeToggle(2, group);
    first.setIsOn(true);
    Step();
    // Turning the first toggle on has already raised events, so both records start empty before
    // the click.
    log.clear();
    groupEvents.clear();
    Click({350, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"0:off", "1:on"}));
    // The toggle switched off reports to its own listener, but the group reports only the one that
    // is now on.
    EXPECT_EQ(groupEvents, std::vector<int>{1});
    Click({350, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"0:off", "1:on", "1:on"})) << "stays on and says so again";
    EXPECT_EQ(group.ActiveToggles().size(), 1u);

    // Turning all off works even where switching off is not allowed, and the rule must still be in
    // force afterwards.
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.allowSwitchOff());

    // An enabled toggle that is on re-asserts itself in the group.
    first.Set(true, false);
    groupEvents.clear();
    // The records were cleared after the toggle was set, so the single event below comes from
    // disabling and enabling it again.
    first.setEnabled(false);
    first.setEnabled(true);
    EXPECT_EQ(groupEvents, std::vector<int>{0});
    EXPECT_FLOAT_EQ(first.onGraphic.get()->rendererColor().a, 1.0f);
}

TEST_F(SmartToggleAndDragTest, DropdownSwapsItsArrowsWhileTheListIsOpen) {
    GameObject& root = Box("language", {400, 500}, {200, 40});
    GameObject& templ = Box("Template", {400, 400}, {200, 80}, &root.transform());
    Box("Item", {400, 420}, {200, 40}, &templ.transform()).AddComponent<ui::Toggle>();
    // The template serves only as the pattern for the opened list, so it must not be visible or
    // catch clicks itself.
    templ.SetActive(false);
    GameObject& up = Box("up", {480, 500}, {20, 20}, &root.transform());
    GameObject& down = Box("down", {480, 500}, {20, 20}, &root.transform());
    up.GetComponent<ui::Image>()->setRaycastTarget(false);
    down.GetComponent<ui::Image>()->setRaycastTarget(false);
    SmartDropdown& d = root.AddComponent<SmartDropdown>();
    d.setTemplate(static_cast<ui::RectTransform*>(&templ.transform()));
    d.setUpGraphic(up.GetComponent<ui::Graphic>());
    d.setDownGraphic(down.GetComponent<ui::Graphic>());
    // Without a transition the arrows change at once, so their alpha can be compared without
    // waiting for a fade.
    d.setDropdownTransition(SmartDropdown::DropdownTransition::None);
    d.AddOptions({"English", "Deutsch"});
    d.RefreshGraphics(false);
    Click({400, 500});
    ASSERT_TRUE(d.IsExpanded());
    EXPECT_FLOAT_EQ(down.GetComponent<ui::Graphic>()->rendererColor().a, 1.0f);
    EXPECT_FLOAT_EQ(up.GetComponent<ui::Graphic>()->rendererColor().a, 0.0f);
    // The template spans y = 360 to 440 and an option is 40 high, so the first lies around 420 and
    // the second around 380.
    Click({400, 380});  // the second option
    EXPECT_FALSE(d.IsExpanded());
    EXPECT_EQ(d.value(), 1);
    EXPECT_FLOAT_EQ(down.GetComponent<ui::Graphic>()->rendererColor().a, 0.0f);
    EXPECT_FLOAT_EQ(up.GetComponent<ui::Graphic>()->rendererColor().a, 1.0f);
}

TEST_F(SmartToggleAndDragTest, DraggedCellIsLiftedAndDropsOnTheCellUnderThePointer) {
    std::vector<std::string> events;
    SmartDrag& a = MakeCell("a", {200, 300}, events);
    SmartDrag& b = MakeCell("b", {600, 300}, events);
    // b has its own canvas: the drag of b must give its sorting back exactly.
    ui::Canvas& own = b.target.get()->gameObject().AddComponent<ui::Canvas>();
    own.setOverrideSorting(false);
    own.setSortingOrder(7);
    // The position inside the cell is kept because the picture leaves it during the drag and must
    // return to exactly this place.
    const glm::vec3 home = a.target.get()->transform().localPosition();
    Step();

    Down({200, 300});
    // Forty pixels are enough to begin the drag, and the lifting canvas must exist from that
    // moment, not only after the drop.
    Move({240, 300});
    ui::Canvas* lift = a.target.get()->gameObject().GetComponent<ui::Canvas>();
    ASSERT_NE(lift, nullptr) << "a canvas lifts the picture";
    EXPECT_TRUE(lift->overrideSorting());
    EXPECT_EQ(lift->sortingOrder(), SmartDrag::kDragSortingOrder);
    Move({200, 300});  // back over itself: not its own drop target
    Move({600, 300});
    EXPECT_EQ(a.target.get()->transform().position().x, 600.0f) << "the picture follows the pointer";
    Up({600, 300});
    // No entry a.enter appears although the pointer passed over a again. The drop reaches b before
    // a hears that its drag ended.
    EXPECT_EQ(events, (std::vector<std::string>{"a.begin", "b.enter", "b.dragin<a>", "a.end"}));
    EXPECT_EQ(a.target.get()->transform().localPosition(), home);
    // One step is allowed for the removal of the added canvas before its absence is checked.
    Step();
    EXPECT_EQ(a.target.get()->gameObject().GetComponent<ui::Canvas>(), nullptr) << "the added canvas is gone";
    EXPECT_EQ(SmartDrag::currentDrag(), nullptr);

    events.clear();
    Drag({600, 300}, {400, 100});  // dropped on nothing
    EXPECT_EQ(events, (std::vector<std::string>{"b.begin", "b.end"}));
    // This canvas was there before the drag, so it must survive with its own settings: override
    // off and order 7, not the order used for lifting.
    EXPECT_FALSE(own.overrideSorting());
    EXPECT_EQ(own.sortingOrder(), 7);
}

TEST_F(SmartToggleAndDragTest, CellDestroyedMidDragLeavesNoDraggedOrDropTarget) {
    std::vector<std::string> events;
    SmartDrag& a = MakeCell("a", {200, 300}, events);
    SmartDrag& b = MakeCell("b", {600, 300}, events);
    Step();
    Down({200, 300});
    Move({250, 300});
    // The second move puts the pointer over b, so both static references are set before either
    // cell is destroyed.
    Move({600, 300});
    EXPECT_EQ(SmartDrag::currentDrag(), &a);
    EXPECT_EQ(SmartDrag::currentDragin(), &b);
    // The drop target goes first while the drag still runs, which makes it report b.exit. The
    // dragged cell follows and must give up its reference without reporting an end.
    Destroy(b.gameObject());
    Destroy(a.gameObject());
    Step();
    EXPECT_EQ(SmartDrag::currentDrag(), nullptr);
    EXPECT_EQ(SmartDrag::currentDragin(), nullptr);
    // The release comes when both cells are gone, so it must find neither a drag to end nor a
    // target to drop on.
    Up({600, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"a.begin", "b.enter", "b.exit"})) << "no drop, no end";
}
