/*
 * Opens the item tooltip with an item id and a pointer position, then checks its text, its
 * smallest height and where it lands on the screen. Positions are measured from the screen's
 * centre, so a pointer's expected place is its coordinates minus (640, 380).
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ui/InventoryWindowTest.h"
#include "ui/gameplay/UIGoodInfoTips.h"

namespace {

using namespace game_test;

// The item tooltip opened as a long press opens it, on the 1280 x 760 screen it was laid out for.
class ItemTooltipTest : public inventory_test::InventoryWindowTest {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. A missing tip
    // comes back as null, so callers assert on it before reading.
    std::shared_ptr<UIGoodInfoTips> Show(int id, glm::vec2 pointer) {
        ui().Do<UIGoodInfoTips>(UICmd::Open, Args{id, Arg::Object(pointer)});
        auto tip = ui().GetWindow<UIGoodInfoTips>();
        EXPECT_TRUE(tip);
        if (tip) {
            EXPECT_TRUE(FramesUntil([&] { return tip->ready(); }));
        }
        return tip;
    }
};

TEST_F(ItemTooltipTest, TheBodyNamesTheFirstEquipmentValueThatApplies) {
    struct Case {
        int id;
        const char* title;
        const char* body;
    };
    // Only one value is printed: the axe and the hat wear out too, but show just damage or
    // defense. Duration appears when neither applies, and an id without a row leaves title and
    // body empty.
    for (const Case& c :
         {Case{kWood, "Wood", "\n"}, Case{kHat, "Hat", "\n\ndefense:3"}, Case{kAxe, "Axe", "\n\ndamage:8"},
          Case{kCapitalEquip, "Odd item", "\n\nduration:30"}, Case{kBackpackItem, "Backpack", "\n"},
          Case{999999, "", ""}}) {
        SCOPED_TRACE(c.id);
        auto tip = Show(c.id, {100, 100});
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->titleText()->text(), c.title);
        EXPECT_EQ(tip->tipsText()->text(), c.body);
        // The panel keeps at least this height even when the body is empty.
        EXPECT_GE(tip->panel()->rect().height, 160.0f);
        ui().Do<UIGoodInfoTips>(UICmd::Close);
    }
}

TEST_F(ItemTooltipTest, ThePanelOpensAwayFromTheNearerEdgesOfTheScreen) {
    struct Case {
        glm::vec2 pointer, pivot, at;
    };
    // The pivot is 1 on an axis where the pointer is past the middle and 0 where it is before it.
    // For (1000, 600) that gives (1, 1) at (1000 - 640, 600 - 380) = (360, 220).
    for (const Case& c : {Case{{1000, 600}, {1, 1}, {360, 220}}, Case{{100, 100}, {0, 0}, {-540, -280}},
                          Case{{1000, 100}, {1, 0}, {360, -280}}}) {
        SCOPED_TRACE(c.pointer.x);
        auto tip = Show(kHat, c.pointer);
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->panel()->pivot(), c.pivot);
        EXPECT_NEAR(tip->panel()->anchoredPosition().x, c.at.x, 0.01f);
        EXPECT_NEAR(tip->panel()->anchoredPosition().y, c.at.y, 0.01f);
        ui().Do<UIGoodInfoTips>(UICmd::Close);
    }
}

TEST_F(ItemTooltipTest, APanelWiderThanHalfTheAreaIsShiftedByTheWholeAreaWidth) {
    // The correction measures against the area's full width, not the panel's: a wide panel left of a
    // right-half pointer is moved right by the shortfall.
    auto tip = Show(kHat, {900, 100});
    ASSERT_TRUE(tip);
    // 700 is more than half of 1280, which is what brings the correction in. The size changes
    // after opening, so the Refresh below has to place the panel again.
    tip->panel()->setSizeDelta({700, tip->panel()->sizeDelta().y});
    ui().Do<UIGoodInfoTips>(UICmd::Refresh, Args{kHat, Arg::Object(glm::vec2(900, 100))});
    EXPECT_EQ(tip->panel()->pivot(), glm::vec2(1, 0));
    EXPECT_NEAR(tip->panel()->anchoredPosition().x, 1280.0f, 0.01f) << "260 - 1280 short, so 260 + 1020";
    EXPECT_NEAR(tip->panel()->anchoredPosition().y, -280.0f, 0.01f) << "its height is under half the area";
}

}  // namespace
