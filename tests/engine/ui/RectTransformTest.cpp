/*
 * Checks how a RectTransform turns anchors, pivot, size and offsets into a rectangle and a
 * position. Most tests place a child in a parent of 200 x 100 whose pivot lies at the world
 * origin, so the parent reaches from {-100, -50} to {100, 50} and expected values can be worked
 * out by hand. Values are read straight after the setters without running a frame, so they must be
 * up to date at once.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;
using engine::ui::RectTransform;

namespace {
class RectTransformTest : public testing_support::EngineTest {
protected:
    RectTransform& Make(const char* name, Transform* parent = nullptr) {
        return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
    }
    // A 200 x 100 parent with its pivot in the centre.
    RectTransform& Parent() {
        RectTransform& p = Make("parent");
        p.setSizeDelta({200, 100});
        return p;
    }
};

// Compares with a small tolerance and names the case when it fails.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;
        glm::vec2 localPosition;
    };
    // The rect is measured from the pivot, so its corner is minus pivot times size. The size is
    // the space between the anchors plus sizeDelta: "stretched" gives 200 - 20 by 100 - 10. For
    // "top strip" the anchors lie at y 50, and -5 from there puts the pivot at 45.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}, {-20, -10, 40, 20}, {0, 0}},
        {"lower-left anchor",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {-20, -10, 40, 20},
         {-100, -50}},
        {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {5, 6}, {0, 0, 40, 20}, {-95, -44}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}, {-100, -30, 200, 30}, {0, 45}},
    };
    RectTransform& parent = Parent();
    for (const Case& c : cases) {
        RectTransform& rt = Make(c.name, &parent);
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt.rect(), c.rect) << c.name;
        ExpectVec(glm::vec2(rt.localPosition()), c.localPosition, c.name);
        // Reading the position back shows that the setters called before it left it unchanged.
        ExpectVec(rt.anchoredPosition(), c.anchoredPosition, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsRoundTripAndSetSizeAndPosition) {
    RectTransform& parent = Parent();
    RectTransform& rt = Make("child", &parent);
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    // An off-centre pivot, so that a calculation that assumes the middle gives wrong corners.
    rt.setPivot({0.25f, 0.5f});
    rt.setOffsetMin({10, 5});
    rt.setOffsetMax({-30, -15});
    ExpectVec(rt.offsetMin(), {10, 5}, "offsetMin");
    ExpectVec(rt.offsetMax(), {-30, -15}, "offsetMax");
    // The offsets pull in the left edge by 10 and the right by 30, leaving 160. Vertically 5 and
    // 15 leave 80.
    EXPECT_EQ(rt.rect().size(), glm::vec2(160, 80));
    // The corners in the parent: left edge at -100 + 10, bottom at -50 + 5.
    const auto corners = rt.GetWorldCorners();
    ExpectVec(glm::vec2(corners[0]), {-90, -45}, "lower left");
    // The right edge is at 100 - 30 and the top at 50 - 15.
    ExpectVec(glm::vec2(corners[2]), {70, 35}, "upper right");
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchored) {
    RectTransform& parent = Parent();
    RectTransform& stretched = Make("stretched", &parent);
    stretched.setAnchorMin({0, 0});
    stretched.setAnchorMax({1, 1});
    stretched.setSizeDelta({0, 0});
    // A grandchild of the parent, so the resize has to pass through the stretched level to reach
    // it.
    RectTransform& corner = Make("corner", &stretched);
    corner.setAnchorMin({1, 1});
    corner.setAnchorMax({1, 1});
    corner.setSizeDelta({10, 10});
    corner.setAnchoredPosition({-5, -5});

    // The upper-right corner moves from {100, 50} to {200, 150}. Five less on both axes gives
    // {195, 145}, while the anchored position stays the same.
    parent.setSizeDelta({400, 300});
    EXPECT_EQ(stretched.rect().size(), glm::vec2(400, 300));
    ExpectVec(corner.anchoredPosition(), {-5, -5}, "kept anchored position");
    // The corner follows the upper-right corner of its stretched parent.
    ExpectVec(glm::vec2(corner.position()), {195, 145}, "world position");
}

TEST_F(RectTransformTest, InstantiatedCopiesKeepTheirRects) {
    RectTransform& parent = Parent();
    RectTransform& rt = Make("item", &parent);
    rt.setAnchorMin({0, 1});
    rt.setAnchorMax({0, 1});
    rt.setPivot({0, 1});
    rt.setSizeDelta({30, 12});
    rt.setAnchoredPosition({4, -4});
    GameObject& copy = Instantiate(parent.gameObject());
    // The cast gives null if the copied child has only a plain Transform. The copied root is
    // checked the same way at the end.
    auto* item = dynamic_cast<RectTransform*>(copy.transform().Find("item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rect(), rt.rect());
    ExpectVec(item->anchoredPosition(), {4, -4}, "copy");
    EXPECT_NE(dynamic_cast<RectTransform*>(&copy.transform()), nullptr);
}
