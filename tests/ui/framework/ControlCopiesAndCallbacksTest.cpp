/*
 * Checks that copied cells keep working controls and that callbacks survive being replaced or
 * removed while they run. The first two tests copy a cell and look at where the copy's references
 * point: those inside the copied tree move to the copy's own children, one outside it stays on the
 * same object. The other two let callbacks clear, replace or unregister themselves in mid-call,
 * record each call by name and compare the order at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/CanvasTest.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/LongPressUtil.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDrag.h"

using namespace engine;
using engine::ui::PointerEventData;

namespace {
class ControlCopiesAndCallbacksTest : public testing_support::CanvasTest {
protected:
    void TearDown() override {
        // LongPressUtil keeps its registrations in shared state, and the actions capture a test's
        // locals by reference, so none may reach the next test.
        LongPressUtil::Reset();
        CanvasTest::TearDown();
    }
    // A cell template as a recycling list keeps it: a button with its label and a drag with its picture.
    GameObject& MakeCell() {
        GameObject& cell = Box("cell", {200, 300}, {100, 100});
        GameObject& label = GameObject::CreateWith<ui::RectTransform>("label", &cell.transform());
        label.AddComponent<ui::Text>().setText("template");
        GameObject& picture = Box("icon", {200, 300}, {80, 80}, &cell.transform());
        // Both references point at components below the cell, which is the case where a copy needs
        // its own label and icon instead of sharing these.
        cell.AddComponent<SmartButton>().textComponent = Ref<ui::Text>(label.GetComponent<ui::Text>());
        cell.AddComponent<SmartDrag>().target = Ref<ui::Graphic>(picture.GetComponent<ui::Image>());
        return cell;
    }
    // Long enough captures that the callback lives on the heap: running a callback that was replaced under
    // it would read freed memory.
    std::string LongName(const char* name) const { return std::string(name) + std::string(48, '.'); }
};
}  // namespace

TEST_F(ControlCopiesAndCallbacksTest, ACopiedCellLabelsAndDragsItsOwnChildren) {
    GameObject& cell = MakeCell();
    GameObject& copy = Instantiate(cell, &canvasObject->transform());
    Step();
    auto* button = copy.GetComponent<SmartButton>();
    auto* drag = copy.GetComponent<SmartDrag>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(drag, nullptr);
    // Writing through the copy's button shows which label it holds: with a shared label the
    // template would read "copy" as well.
    button->setText("copy");
    EXPECT_EQ(cell.GetComponent<SmartButton>()->text(), "template");
    EXPECT_EQ(button->text(), "copy");
    ASSERT_NE(drag->target.get(), nullptr);
    EXPECT_EQ(drag->target->transform().parent(), &copy.transform());

    // Dragging the copy lifts the copy's picture; the template's stays as it is.
    static_cast<ui::RectTransform&>(copy.transform()).setPosition({500, 300, 0});
    Step();
    // The template is still at 200, 300, so this press lands on the copy alone.
    Down({500, 300});
    Move({540, 300});
    Move({560, 300});
    EXPECT_NE(drag->target->gameObject().GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(cell.transform().Find("icon")->gameObject().GetComponent<ui::Canvas>(), nullptr);
    Up({560, 300});
}

TEST_F(ControlCopiesAndCallbacksTest, ACopyKeepsAReferenceOutsideItsTree) {
    GameObject& cell = Box("cell", {200, 300}, {100, 100});
    GameObject& caption = GameObject::CreateWith<ui::RectTransform>("caption", &canvasObject->transform());
    auto& text = caption.AddComponent<ui::Text>();
    cell.AddComponent<SmartButton>().textComponent = Ref<ui::Text>(&text);
    GameObject& copy = Instantiate(cell, &canvasObject->transform());
    Step();
    // Compares addresses, not texts: the caption is a sibling of the cell and was not copied, so
    // both buttons must hold the very same object.
    EXPECT_EQ(copy.GetComponent<SmartButton>()->textComponent.get(), &text);
}

TEST_F(ControlCopiesAndCallbacksTest, ListenerCallbacksMayReplaceOrClearThemselves) {
    GameObject& go = Box("cell", {400, 300}, {100, 100});
    EventTriggerListener& listener = EventTriggerListener::Get(go);
    std::vector<std::string> calls;
    listener.onClick = [&, name = LongName("first")](GameObject*) {
        listener.onClick = [&, other = LongName("second")](GameObject*) {
            calls.push_back(other);
            listener.onClick = nullptr;
        };
        calls.push_back(name);
    };
    listener.onDrag = [&, name = LongName("drag")](PointerEventData&) {
        listener.onDrag = nullptr;
        calls.push_back(name);
    };
    Step();
    Click({400, 300});
    Click({400, 300});
    // The first click installs the second callback and the second click sets null, so this third
    // one must add nothing to calls.
    Click({400, 300});
    Drag({400, 300}, {430, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{LongName("first"), LongName("second"), LongName("drag")}));
}

TEST_F(ControlCopiesAndCallbacksTest, LongPressActionsMayUnregisterTheirObject) {
    GameObject& go = Box("cell", {400, 300}, {100, 100});
    std::vector<std::string> calls;
    LongPressUtil::AddDown(&go, [&, name = LongName("down")] {
        LongPressUtil::RemoveDown(&go);
        calls.push_back(name);
    });
    LongPressUtil::AddLongPress(&go, [&, name = LongName("long")] {
        // Replaces the running action with an empty one. The name pushed afterwards must still be
        // readable, and the empty action leaves no entry in calls.
        LongPressUtil::RemoveLongPress(&go);
        LongPressUtil::AddLongPress(&go, [] {});
        calls.push_back(name);
    });
    LongPressUtil::AddPersistLongPress(&go, [&, name = LongName("repeat")] {
        LongPressUtil::RemovePersistLongPress(&go);
        calls.push_back(name);
    });
    Step();
    Down({400, 300});
    // The long press is raised by hand instead of waiting for it. The repeating action removes
    // itself on its first run, so it shows up once however many frames follow.
    LongPressUtil::instance().OnLongPress(0, {400, 300});
    Frames(5, 0.05f);
    LongPressUtil::OnUp(0, {400, 300}, 0.3f);
    Up({400, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{LongName("down"), LongName("long"), LongName("repeat")}));
}
