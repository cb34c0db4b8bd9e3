/*
 * Checks that a layout full of bad property values still parses, is built with warnings in the log
 * and leaves controls that can be used. A single root carries nearly all the controls, and the
 * test sends a click, a drag, typed text and some frames through it before destroying it. Little
 * is compared, because getting through these steps is the point.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/Layout.h"
#include "support/ControlsCanvasTest.h"
#include "ui/framework/LoopScrollerView.h"

using namespace engine;

namespace {
// Every control with properties of the wrong type, out of range or pointing nowhere (or at itself).
constexpr const char* kHostile = R"({
  "name": "root", "transform": {"type": "RectTransform", "sizeDelta": [400, 400]},
  "components": [{"type": "Image"},
                 {"type": "ScrollRect", "properties": {"content": "..", "movementType": 9, "viewport": 3}},
                 {"type": "LoopScrollerView", "properties": {"maxPerLine": -4, "viewLineCount": 0, "itemPrefab": ".",
                                                             "arrangement": "up", "cellHeight": 0, "cellPadding": 0}},
                 {"type": "ToggleGroup", "properties": {"allowSwitchOff": 1}},
                 {"type": "Toggle", "properties": {"group": "nowhere", "graphic": ".", "isOn": "yes"}},
                 {"type": "SmartToggle", "properties": {"group": "..", "onGraphic": "../..", "index": 2.5}},
                 {"type": "Scrollbar", "properties": {"handleRect": ".", "size": -3, "numberOfSteps": -1}},
                 {"type": "Dropdown", "properties": {"options": "||", "value": 99, "template": "."}},
                 {"type": "SmartDropdown", "properties": {"template": "nowhere", "downGraphic": "."}},
                 {"type": "InputField", "properties": {"characterLimit": -5, "contentType": 77, "text": "\u00ff\u0000x"}},
                 {"type": "SmartDrag", "properties": {"target": "."}},
                 {"type": "SmartButton", "properties": {"textComponent": 5}},
                 {"type": "GridLayoutGroup", "properties": {"constraintCount": -2, "cellSize": [1]}},
                 {"type": "ContentSizeFitter", "properties": {"horizontalFit": 2, "verticalFit": 2}},
                 {"type": "Mask"}, {"type": "RectMask2D"}],
  "children": [{"name": "child", "transform": {"type": "RectTransform"},
                "components": [{"type": "Image"}, {"type": "LayoutElement", "properties": {"minWidth": -1e30}}]}]
})";

class HostileLayoutTest : public testing_support::ControlsCanvasTest {};
}  // namespace

TEST_F(HostileLayoutTest, BadPropertiesAreLoggedAndTheControlsStillRunUnderThePointer) {
    // Capturing starts before the layout is parsed, so warnings count whichever step logs them.
    Log::Capture capture;
    std::string error;
    auto layout = Layout::Parse("hostile", kHostile, error);
    // Wrong values must not fail the parse, since the JSON itself is well formed.
    ASSERT_TRUE(layout) << error;
    GameObject& root = layout->Instantiate(&canvasObject->transform());
    // Puts the root where the click and the start of the drag land.
    static_cast<ui::RectTransform&>(root.transform()).setPosition({400, 300, 0});
    EXPECT_GT(capture.Count(LogLevel::Warning), 0u);
    // Asks for 50 items although the layout above gives a negative maxPerLine and zero for the
    // line count, cell height and padding.
    root.GetComponent<LoopScrollerView>()->Init(50, [](int, GameObject*) {});
    Click({400, 300});
    Drag({400, 300}, {100, 500});
    // Comes after the click, so a control that took the focus receives the text, line break
    // included.
    Input::InjectText("typed\n");
    Frames(10, kFrame);
    Destroy(root);
    Frames(2, kFrame);
    // An empty canvas also shows that no control left an object of its own behind there.
    EXPECT_EQ(canvasObject->transform().children().size(), 0u);
}
