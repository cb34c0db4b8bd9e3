/*
 * Parses a screen written as JSON text, instantiates it and checks that the components carry the
 * authored values and that references given as paths reach the right objects. One layout holds a
 * toggle tab, a scrolling list, an input field and a dropdown. The single test walks the resulting
 * tree with Find and reads each control back through its getters.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/ui/CanvasTypes.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/LayoutTypesTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Adds nothing of its own; Parse comes from the base fixture.
class ControlLayoutTest : public testing_support::LayoutTypesTest {};

// References are paths that start at the object holding the component: ".." is its parent and
// "check" its child. They name an object, and the property decides which component on it is meant,
// so "group" yields the ToggleGroup of the parent. Components are listed before the children they
// refer to, so a path may name an object that comes later in the text. Enum values are written as
// numbers, and the dropdown's options are one string split at "|".
constexpr const char* kScreen = R"({
  "name": "Screen", "transform": {"type": "RectTransform"},
  "components": [{"type": "ToggleGroup", "properties": {"allowSwitchOff": true}}],
  "children": [
    {"name": "tab", "transform": {"type": "RectTransform"},
     "components": [{"type": "Image"},
                    {"type": "Toggle", "properties": {"isOn": true, "group": "..", "graphic": "check",
                                                      "toggleTransition": 0, "fadeDuration": 0.25}}],
     "children": [{"name": "check", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
    {"name": "list", "transform": {"type": "RectTransform"},
     "components": [{"type": "Image"}, {"type": "RectMask2D"},
                    {"type": "ScrollRect", "properties": {"content": "content", "horizontal": false,
                                                          "movementType": 2, "inertia": false,
                                                          "verticalScrollbar": "bar"}}],
     "children": [
       {"name": "content", "transform": {"type": "RectTransform"},
        "components": [{"type": "GridLayoutGroup", "properties": {"cellSize": [80, 80], "constraint": 1,
                                                                  "constraintCount": 3, "paddingTop": 4}}]},
       {"name": "bar", "transform": {"type": "RectTransform"},
        "components": [{"type": "Scrollbar", "properties": {"direction": 2, "size": 0.5}}]}]},
    {"name": "name", "transform": {"type": "RectTransform"},
     "components": [{"type": "Image"},
                    {"type": "InputField", "properties": {"characterLimit": 3, "text": "abcdef",
                                                          "textComponent": "label", "contentType": 7}}],
     "children": [{"name": "label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]},
    {"name": "language", "transform": {"type": "RectTransform"},
     "components": [{"type": "Image"},
                    {"type": "Dropdown", "properties": {"options": "English|Deutsch", "value": 1,
                                                        "captionText": "caption", "template": "Template",
                                                        "interactable": false}}],
     "children": [{"name": "caption", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
                  {"name": "Template", "active": false, "transform": {"type": "RectTransform"}}]}]
})";
}  // namespace

TEST_F(ControlLayoutTest, ControlsAreAuthoredAsTextWithTheirReferences) {
    auto layout = Parse(kScreen);
    // Stops here if the text did not parse, as the layout is dereferenced next.
    ASSERT_TRUE(layout);
    GameObject& screen = layout->Instantiate();
    Transform& root = screen.transform();

    auto* tab = root.Find("tab")->gameObject().GetComponent<Toggle>();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isOn());
    // The path ".." climbs from the tab to the screen's root, where the group was authored.
    EXPECT_EQ(tab->group(), screen.GetComponent<ToggleGroup>());
    EXPECT_TRUE(tab->group()->allowSwitchOff());
    // The reference is read back as a Graphic, although the text only names the object and the
    // component there is an Image.
    EXPECT_EQ(tab->graphic(), root.Find("tab/check")->gameObject().GetComponent<Graphic>());
    // The authored 0 stands for None, as the 2 of movementType below stands for Clamped and the 2
    // of direction for BottomToTop.
    EXPECT_EQ(tab->toggleTransition(), Toggle::ToggleTransition::None);
    // The text sets fadeDuration directly on the toggle, yet it ends up inside its colour block.
    EXPECT_FLOAT_EQ(tab->colors().fadeDuration, 0.25f);

    auto* scroll = root.Find("list")->gameObject().GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->content(), root.Find("list/content"));
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    // Reaches the component on the sibling of the content, so one control can refer to several of
    // its children.
    EXPECT_EQ(scroll->verticalScrollbar(), root.Find("list/bar")->gameObject().GetComponent<Scrollbar>());
    EXPECT_EQ(scroll->verticalScrollbar()->direction(), Scrollbar::Direction::BottomToTop);
    EXPECT_TRUE(root.Find("list")->gameObject().GetComponent<RectMask2D>());
    auto* grid = root.Find("list/content")->gameObject().GetComponent<GridLayoutGroup>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cellSize(), glm::vec2(80, 80));
    EXPECT_EQ(grid->constraintCount(), 3);
    // The text sets paddingTop alone, which fills one side of the padding structure.
    EXPECT_EQ(grid->padding().top, 4);

    auto* field = root.Find("name")->gameObject().GetComponent<InputField>();
    ASSERT_TRUE(field);
    // "abcdef" with a limit of 3 is cut to "abc", just as typed text would be.
    EXPECT_EQ(field->text(), "abc") << "the limit holds for authored text";
    // The label shows one star for each of the three characters kept, while text() still returns
    // the real letters. It also proves that the label was refreshed after the reference was
    // resolved.
    EXPECT_EQ(field->textComponent()->text(), "***");

    auto* dropdown = root.Find("language")->gameObject().GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->options().size(), 2u);
    // The value counts from zero, so 1 picks the second option, "Deutsch", and the caption must
    // already show it without any click.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText()->text(), "Deutsch");
    EXPECT_FALSE(dropdown->interactable());
    // The template is authored inactive, so both the reference and Find have to reach inactive
    // objects.
    EXPECT_EQ(dropdown->templateRect(), root.Find("language/Template"));
}
