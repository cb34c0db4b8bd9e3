/*
 * Runs UIItemBaseScript through a subclass that records its gesture hooks, on a cell built from an
 * icon, an optional text and a slider. The fixture builds the children first and the tests add the
 * script afterwards, so the script meets a finished tree. One test writes properties and reads
 * them back; the other sends simulated clicks and compares the recorded call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/CanvasTest.h"
#include "ui/framework/UIItemBaseScript.h"

using namespace engine;

namespace {
// Records the handlers the base leaves empty.
class RecordingCell : public UIItemBaseScript {
public:
    std::vector<std::string> calls;
    void OnDown(ui::PointerEventData& data) override {
        calls.push_back("down" + std::to_string(data.pointerId));
    }
    void OnUp() override { calls.push_back("up"); }
    void OnClick() override { calls.push_back("click"); }
};

class ItemBaseScriptTest : public testing_support::CanvasTest {
protected:
    GameObject& CellObject(bool withText) {
        GameObject& go = Box("cell", {400, 300}, {100, 100});
        // The icon covers most of the cell, so its raycasts are off: a click at (400, 300) then
        // hits the cell itself.
        Box("icon", {400, 300}, {80, 80}, &go.transform()).GetComponent<ui::Image>()->setRaycastTarget(false);
        if (withText) {
            GameObject& text = GameObject::CreateWith<ui::RectTransform>("text", &go.transform());
            text.AddComponent<ui::Text>().setRaycastTarget(false);
        }
        GameObject& progress = GameObject::CreateWith<ui::RectTransform>("progress", &go.transform());
        progress.AddComponent<ui::Slider>();
        return go;
    }
};
}  // namespace

TEST_F(ItemBaseScriptTest, PropertiesReachTheChildrenThatExist) {
    RecordingCell& cell = CellObject(true).AddComponent<RecordingCell>();
    cell.setText("x3");
    EXPECT_EQ(cell.text(), "x3");
    cell.setShowSlider(true);
    cell.setSliderValue(0.5f);
    EXPECT_TRUE(cell.showSlider());
    EXPECT_FLOAT_EQ(cell.sliderValue(), 0.5f);
    GameObject& icon = cell.transform().Find("icon")->gameObject();
    cell.setIcon("");
    EXPECT_TRUE(icon.activeSelf()) << "the same empty path: nothing to do";
    cell.setIcon("icons/wood");
    EXPECT_TRUE(icon.activeSelf());
    cell.setIcon("");
    EXPECT_FALSE(icon.activeSelf());
    cell.setGray(true);
    EXPECT_TRUE(cell.gray());

    // Without a text child the setter has nowhere to write, and the getter must not return the
    // ignored value.
    RecordingCell& bare = CellObject(false).AddComponent<RecordingCell>();
    bare.setText("ignored");
    EXPECT_EQ(bare.text(), "");
}

TEST_F(ItemBaseScriptTest, TapConnectsOnceAndTheSubclassGetsTheGestures) {
    RecordingCell& cell = CellObject(true).AddComponent<RecordingCell>();
    // A tap connection that was added again on each enable would show up below as repeated entries
    // in calls.
    cell.setTapEnabled(true);
    cell.setTapEnabled(true);
    cell.setTapEnabled(false);
    cell.setTapEnabled(true);
    EXPECT_TRUE(cell.tapEnabled());
    Click({400, 300});
    EXPECT_EQ(cell.calls, (std::vector<std::string>{"down-1", "up", "click"})) << "connected once";
    cell.Clear();
    EXPECT_FALSE(cell.tapEnabled());
    EXPECT_FALSE(cell.dragEnabled());
    EXPECT_NE(cell.gameObject().GetComponent<SmartDrag>(), nullptr)
        << "Clear configures the drag to turn it off";
    EXPECT_FALSE(cell.showSlider());
    EXPECT_EQ(cell.text(), "");
    // Dropping the first click's entries lets the last check prove that Clear disconnected the
    // tap.
    cell.calls.clear();
    Click({400, 300});
    EXPECT_TRUE(cell.calls.empty());
}
