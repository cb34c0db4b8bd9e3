/*
 * Checks that copying a tree of objects with Instantiate redirects references that point inside
 * the tree to the copy's own parts, and leaves references that point outside it as they were. The
 * fixture builds one cell under the canvas, with a toggle, slider, scroll view, dropdown and input
 * field wired to their child objects. The first test reads those references from the original and
 * the copy and compares them as paths, and the second clicks the copied toggle to see the effect
 * on screen. The third makes the same check for the bones of a skinned body that is separate from
 * the cell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/CanvasTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
// A list cell as a recycling list keeps its template: every control points into the cell's own tree, and
// the toggle belongs to a group on the list outside it.
class ControlCopiesTest : public testing_support::CanvasTest {
protected:
    // The base set-up has to run first, since the group is put on canvasObject. Box is given a
    // centre and a size, and children use the same coordinates as the cell, not offsets from their
    // parent.
    void SetUp() override {
        CanvasTest::SetUp();
        group = &canvasObject->AddComponent<ToggleGroup>();
        group->setAllowSwitchOff(true);
        cell = &Box("cell", {200, 300}, {300, 200});
        Toggle& toggle = Box("toggle", {120, 300}, {60, 40}, &cell->transform()).AddComponent<Toggle>();
        GameObject& check = Box("check", {120, 300}, {20, 20}, &toggle.transform());
        // Keeps the check out of hit testing, so a click at the centre of the toggle hits the
        // toggle's own box.
        check.GetComponent<Image>()->setRaycastTarget(false);
        toggle.setTargetGraphic(toggle.gameObject().GetComponent<Image>());
        toggle.setGraphic(check.GetComponent<Image>());
        // The one reference here that leaves the cell: the group sits on the canvas object, so a
        // copy has to keep it.
        toggle.setGroup(group);

        Slider& slider = Box("slider", {200, 250}, {100, 20}, &cell->transform()).AddComponent<Slider>();
        slider.setFillRect(Rect(Box("fill", {200, 250}, {100, 20}, &slider.transform())));
        slider.setHandleRect(Rect(Box("handle", {200, 250}, {10, 20}, &slider.transform())));

        ScrollRect& scroll =
            Box("scroll", {280, 300}, {60, 100}, &cell->transform()).AddComponent<ScrollRect>();
        GameObject& viewport = Box("viewport", {280, 300}, {60, 100}, &scroll.transform());
        scroll.setViewport(Rect(viewport));
        // The content lies two levels below the scroll view, so its reference must be followed
        // deeper than a direct child.
        scroll.setContent(Rect(Box("content", {280, 300}, {60, 300}, &viewport.transform())));
        Scrollbar& bar = Box("bar", {310, 300}, {5, 100}, &scroll.transform()).AddComponent<Scrollbar>();
        bar.setHandleRect(Rect(Box("knob", {310, 300}, {5, 20}, &bar.transform())));
        // The bar is a target of the scroll view and also holds a reference of its own, to its
        // knob. Both links have to be redirected in a copy.
        scroll.setVerticalScrollbar(&bar);

        Dropdown& dropdown =
            Box("dropdown", {200, 350}, {100, 20}, &cell->transform()).AddComponent<Dropdown>();
        dropdown.setTemplate(Rect(Box("template", {200, 320}, {100, 60}, &dropdown.transform())));
        dropdown.setCaptionText(&Label("caption", dropdown.transform()));

        InputField& input =
            Box("input", {200, 380}, {100, 20}, &cell->transform()).AddComponent<InputField>();
        input.setTextComponent(&Label("text", input.transform()));
        input.setPlaceholder(&Label("hint", input.transform()));
    }

    // The cast is unchecked, so the object must have been created with a RectTransform.
    static RectTransform* Rect(GameObject& go) { return static_cast<RectTransform*>(&go.transform()); }
    Text& Label(const char* name, Transform& parent) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
        Text& t = go.AddComponent<Text>();
        t.setRaycastTarget(false);
        return t;
    }
    // Where a reference points, as a path below the cell ("" outside it).
    static std::string PathIn(const GameObject& root, const Component* target) {
        // Climbs from the target to the root and puts each name in front of the path: for the
        // check it is "check", then "toggle/check". The root itself gives an empty path, a null
        // target gives "(null)", and a climb that passes the topmost parent without meeting the
        // root gives "(outside)".
        if (!target) return "(null)";
        std::string path;
        for (const Transform* t = &target->transform(); t; t = t->parent()) {
            if (t == &root.transform()) return path;
            path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
        }
        return "(outside)";
    }

    // Borrowed pointers: the scene objects own the group and the cell, and SetUp fills both before
    // a test body runs.
    ToggleGroup* group = nullptr;
    GameObject* cell = nullptr;
};
}  // namespace

TEST_F(ControlCopiesTest, ACopiedCellsControlsPointAtTheCopysOwnParts) {
    GameObject& copy = Instantiate(*cell, &canvasObject->transform());
    // The reader takes the root as an argument, so the same row can be run on the original and on
    // the copy.
    struct Case {
        const char* reference;
        std::function<const Component*(GameObject&)> read;
        std::string path;
    };
    // Find's result is dereferenced at once, so the path must exist below the root.
    auto at = [](GameObject& root, const char* path) -> GameObject& {
        return root.transform().Find(path)->gameObject();
    };
    const std::vector<Case> cases = {
        {"toggle target",
         [&](GameObject& r) { return at(r, "toggle").GetComponent<Toggle>()->targetGraphic(); }, "toggle"},
        {"toggle check", [&](GameObject& r) { return at(r, "toggle").GetComponent<Toggle>()->graphic(); },
         "toggle/check"},
        {"slider fill", [&](GameObject& r) { return at(r, "slider").GetComponent<Slider>()->fillRect(); },
         "slider/fill"},
        {"slider handle", [&](GameObject& r) { return at(r, "slider").GetComponent<Slider>()->handleRect(); },
         "slider/handle"},
        {"scroll viewport",
         [&](GameObject& r) { return at(r, "scroll").GetComponent<ScrollRect>()->viewport(); },
         "scroll/viewport"},
        {"scroll content",
         [&](GameObject& r) { return at(r, "scroll").GetComponent<ScrollRect>()->content(); },
         "scroll/viewport/content"},
        {"scroll bar",
         [&](GameObject& r) { return at(r, "scroll").GetComponent<ScrollRect>()->verticalScrollbar(); },
         "scroll/bar"},
        {"scrollbar knob",
         [&](GameObject& r) { return at(r, "scroll/bar").GetComponent<Scrollbar>()->handleRect(); },
         "scroll/bar/knob"},
        {"dropdown template",
         [&](GameObject& r) { return at(r, "dropdown").GetComponent<Dropdown>()->templateRect(); },
         "dropdown/template"},
        {"dropdown caption",
         [&](GameObject& r) { return at(r, "dropdown").GetComponent<Dropdown>()->captionText(); },
         "dropdown/caption"},
        {"input text",
         [&](GameObject& r) { return at(r, "input").GetComponent<InputField>()->textComponent(); },
         "input/text"},
        {"input hint",
         [&](GameObject& r) { return at(r, "input").GetComponent<InputField>()->placeholder(); },
         "input/hint"},
        {"toggle group", [&](GameObject& r) { return at(r, "toggle").GetComponent<Toggle>()->group(); },
         "(outside)"},
    };
    // The original is checked as well, so a mistake in the wiring of the cell is not taken for a
    // mistake in copying. A copy that still pointed at the original's parts would read
    // "(outside)", because the climb from there does not pass the copy's root.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(PathIn(*cell, c.read(*cell)), c.path);
        EXPECT_EQ(PathIn(copy, c.read(copy)), c.path);
        // Inside references must differ between the two trees. The group is left out, as there
        // both have to hold the same pointer.
        if (c.path != "(outside)") {
            EXPECT_NE(c.read(copy), c.read(*cell));
        }
    }
    // The path "(outside)" would also fit some other group, so the exact object is compared here.
    EXPECT_EQ(at(copy, "toggle").GetComponent<Toggle>()->group(), group) << "a reference outside stays";
}

TEST_F(ControlCopiesTest, ACopiedToggleShowsItsOwnCheckAndSharesTheListsGroup) {
    GameObject& copy = Instantiate(*cell, &canvasObject->transform());
    // Moves the copy off the original: the cell goes from x 200 to 600, which carries its toggle
    // from 120 to 520, where the click lands.
    static_cast<RectTransform&>(copy.transform()).setPosition({600, 300, 0});
    Toggle& original = *cell->transform().Find("toggle")->gameObject().GetComponent<Toggle>();
    Toggle& copied = *copy.transform().Find("toggle")->gameObject().GetComponent<Toggle>();
    // The original must be on before the click, or there would be nothing for the shared group to
    // switch off.
    original.setIsOn(true);
    Step();
    Click({520, 300});
    // Ten frames of 0.05 s make half a second, time for both checks to finish fading.
    Frames(10, 0.05f);
    EXPECT_TRUE(copied.isOn());
    EXPECT_FALSE(original.isOn()) << "the copy joined the group of the list";
    // Each check follows its own toggle. If the copy still drove the original's check, these two
    // values could not both hold.
    EXPECT_FLOAT_EQ(copied.graphic()->rendererColor().a, 1.0f);
    EXPECT_FLOAT_EQ(original.graphic()->rendererColor().a, 0.0f);
}

TEST_F(ControlCopiesTest, ACopiedBodyMovesWithItsOwnBones) {
    GameObject& body = GameObject::Create("zombie");
    GameObject& hips = GameObject::Create("hips", &body.transform());
    GameObject& head = GameObject::Create("head", &hips.transform());
    GameObject& world = GameObject::Create("world bone");
    auto& skin = body.AddComponent<SkinnedMeshRenderer>();
    // Two bones lie inside the body and the third outside it, so one list mixes references to
    // redirect with one to keep.
    skin.setBones({Ref<Transform>(&hips.transform()), Ref<Transform>(&head.transform()),
                   Ref<Transform>(&world.transform())});
    skin.setRootBone(&hips.transform());

    GameObject& copy = Instantiate(body);
    const auto* copied = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // The size is asserted before the elements are indexed.
    ASSERT_EQ(copied->bones().size(), 3u);
    // The bones are compared by index, since a copy must keep their order as well as their
    // targets.
    EXPECT_EQ(copied->bones()[0].get(), copy.transform().Find("hips"));
    EXPECT_EQ(copied->bones()[1].get(), copy.transform().Find("hips/head"));
    EXPECT_EQ(copied->bones()[2].get(), &world.transform());
    EXPECT_EQ(copied->rootBone(), copy.transform().Find("hips"));
}
