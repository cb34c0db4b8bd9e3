/*
 * Checks how layout groups place their children and how masks limit what is hit and drawn. Each
 * test builds a small tree under the fixture's canvas, runs a frame so that layout takes effect,
 * and then reads the rects, the pointer state or the canvas's list of graphics. Expected positions
 * are those of a child's centre measured from the parent's upper-left corner, so y is negative
 * going down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/CanvasTest.h"

using namespace engine;
using namespace engine::ui;

namespace {
class LayoutAndMaskTest : public testing_support::CanvasTest {
protected:
    // The cast is unchecked, so the object must have been created with a RectTransform, as Box and
    // Child do.
    static RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
    GameObject& Child(GameObject& parent, float preferredHeight) {
        GameObject& go = GameObject::CreateWith<RectTransform>("c", &parent.transform());
        go.AddComponent<LayoutElement>().setPreferredHeight(preferredHeight);
        return go;
    }
};

// Reads where its object stands in LateUpdate, after the canvas update of the frame.
class LatePositionProbe : public Component {
public:
    std::vector<float> ys;

protected:
    void LateUpdate() override {
        // One entry per frame, so the first tells whether the object was in place in its very
        // first frame.
        ys.push_back(static_cast<RectTransform&>(transform()).anchoredPosition().y);
    }
};
}  // namespace

TEST_F(LayoutAndMaskTest, VerticalGroupStacksChildrenAndTheFitterSizesToThem) {
    GameObject& list = Box("list", {400, 300}, {200, 100});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.setPadding({5, 5, 5, 5});
    group.setSpacing(10);
    group.setChildForceExpandHeight(false);
    list.AddComponent<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject& a = Child(list, 30);
    Child(list, 30);
    Step();
    // A child added in Update is in place by LateUpdate of the same frame.
    GameObject& late = Child(list, 40);
    LatePositionProbe& probe = late.AddComponent<LatePositionProbe>();
    Step();
    // Top padding 5 plus half the height of 30 puts the centre at -20. The width is 200 less 5 of
    // padding on each side.
    EXPECT_FLOAT_EQ(Rect(a).anchoredPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(Rect(a).sizeDelta().x, 190.0f) << "control and expansion of the width";
    // Stops the test if the probe never ran, since front() on an empty vector is undefined.
    ASSERT_FALSE(probe.ys.empty());
    // Above the late child lie the padding of 5 and two children of 30, each followed by a gap of
    // 10. Half its own height of 40 makes it 105.
    EXPECT_FLOAT_EQ(probe.ys.front(), -(5 + 40 + 40 + 20.0f));
    EXPECT_FLOAT_EQ(Rect(list).rect().height, 5 + 30 + 10 + 30 + 10 + 40 + 5.0f);
    // An inactive child gives up its height and the gap before it: 130 - 40 - 10 = 80.
    late.SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(Rect(list).rect().height, 5 + 30 + 10 + 30 + 5.0f);
}

TEST_F(LayoutAndMaskTest, GridFillsRowsOfFixedColumns) {
    GameObject& grid = Box("grid", {400, 300}, {300, 300});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.setCellSize({50, 40});
    g.setSpacing({10, 5});
    // The limit of two is what breaks the rows here. By width alone five cells would fit: 5 * 50 +
    // 4 * 10 = 290 of 300.
    g.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g.setConstraintCount(2);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&GameObject::CreateWith<RectTransform>("cell", &grid.transform()));
    Step();
    // Columns repeat every 50 + 10 and rows every 40 + 5. The fifth cell is alone in the third
    // row, at -(2 * 45 + 20) = -110.
    const glm::vec2 expected[] = {{25, -20}, {85, -20}, {25, -65}, {85, -65}, {25, -110}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Rect(*cells[i]).anchoredPosition(), expected[i]) << i;
        EXPECT_EQ(Rect(*cells[i]).sizeDelta(), glm::vec2(50, 40)) << i;
    }
}

// A tiny cell in a huge grid fits more times along it than an int counts: every cell goes into one row.
TEST_F(LayoutAndMaskTest, GridWithRoomForMoreCellsThanAnIntCountsKeepsThemInOneRow) {
    // The ratio 3e38 / 1e-30 exceeds even a float and becomes infinity. Converting that to int is
    // undefined, so the count has to be limited before the conversion.
    GameObject& grid = Box("grid", {400, 300}, {3e38f, 100});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.setCellSize({1e-30f, 1e-30f});
    g.setSpacing({0, 0});
    GameObject& a = GameObject::CreateWith<RectTransform>("a", &grid.transform());
    GameObject& b = GameObject::CreateWith<RectTransform>("b", &grid.transform());
    Step();
    // Compared exactly on purpose: separate rows would differ by only about 1e-30, which a
    // tolerance such as 1e-4 would hide.
    EXPECT_EQ(Rect(a).anchoredPosition().y, Rect(b).anchoredPosition().y);
}

TEST_F(LayoutAndMaskTest, MasksClipHitsAndDrawing) {
    struct Case {
        const char* name;
        bool rectMask;
        glm::vec2 pointer;
        bool hit;
    };
    const Case cases[] = {
        {"rect mask, inside", true, {400, 300}, true},
        {"rect mask, outside", true, {480, 300}, false},
        {"mask, inside", false, {400, 300}, true},
        {"mask, outside", false, {480, 300}, false},
    };
    for (const Case& c : cases) {
        GameObject& view = Box("view", {400, 300}, {100, 100});
        // The view itself must not take the pointer, so a hit can only come from the wide child.
        // That child spans x 250 to 550 and the view 350 to 450, so 480 is on the child but
        // outside the mask.
        view.GetComponent<Image>()->setRaycastTarget(false);
        if (c.rectMask)
            view.AddComponent<RectMask2D>();
        else
            view.AddComponent<Mask>().setShowMaskGraphic(false);
        Box("wide", {400, 300}, {300, 100}, &view.transform());
        GameObject& away = Box("away", {700, 300}, {50, 50}, &view.transform());
        Move(c.pointer);
        EXPECT_EQ(EventSystem::current()->IsPointerOverGameObject(), c.hit) << c.name;
        const CanvasGraphics& graphics = canvas->treeGraphics();
        for (const auto& e : graphics.entries()) {
            if (&e.graphic->gameObject() == &away && c.rectMask) {
                EXPECT_TRUE(graphics.Culled(e)) << c.name;
            }
            if (&e.graphic->gameObject() == &view) {
                // A RectMask2D leaves the view's own image visible, whereas the Mask was told
                // above not to show it.
                EXPECT_EQ(e.shown, c.rectMask) << c.name;
            }
        }
        // Removes the view with its children, and the frame after it lets them go before the next
        // case builds at the same place.
        Destroy(view);
        Step();
    }
}
