/*
 * Checks how floating tips queue, rise and vanish, and how their window gets along with another
 * one. A message passed to ShowFloatTip sits in the window's wait list until it is placed in the
 * update list, from where it rises. The helpers step frames until the tips are placed or the
 * newest has reached a height. Frames are mostly counted in pairs, since tips move only every
 * second frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingWindows.h"
#include "UITestBase.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIFloatTip.h"

using uitest::kWindowLayout;

namespace {
// The sample tip, its text 4 pixels off centre: a one-line tip is 2 * 4 + (30 + 2) = 40 high.
constexpr const char* kTip = R"({
  "name": "UIFloatTipItem",
  "transform": {"type": "RectTransform", "sizeDelta": [600, 40]},
  "children": [{"name": "text",
                "transform": {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                              "sizeDelta": [-40, 30], "anchoredPosition": [0, 4]},
                "components": [{"type": "Text", "properties": {"fontSize": 24, "richText": true}}]}]
})";

class FloatTipTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        AddSampleLayout("ui/window/uiempty.prefab");
        content.Add("ui/widget/uifloattipitem.prefab", kTip)
            .Add("ui/window/uirevivetip.prefab", kWindowLayout);
        Start();
    }
    std::shared_ptr<UIFloatTip> Tips() { return ui().GetWindow<UIFloatTip>(); }
    // Steps until the window has placed every tip it is waiting for, which takes `frames` frames (the tips
    // move every second frame).
    void UntilPlaced(int frames = 2) {
        // The order of the conditions matters: the lists are not asked before the window exists
        // and is ready. A failed ASSERT only leaves this helper, and the calling test runs on.
        ASSERT_EQ(FramesUntil([&] { return Tips() && Tips()->ready() && Tips()->waitList().empty(); }),
                  frames);
    }
    float Y(size_t i) { return Tips()->updateList().at(i)->rectTransform()->anchoredPosition().y; }
    // Frames until the newest rising tip reaches `y`.
    void UntilNewestAt(float y) {
        // The newest tip is the last entry. The list must not be empty, or size() - 1 would wrap
        // round and at() would throw.
        ASSERT_TRUE(FramesUntil([&] { return Y(Tips()->updateList().size() - 1) >= y; }, 400));
    }
};
}  // namespace

TEST_F(FloatTipTest, ATipRisesTwoPixelsEverySecondFrameAndTheWindowClosesAfterTheLast) {
    ui().ShowFloatTip("Backpack is full");
    UntilPlaced();
    // Holding this shared pointer keeps the window object alive, so destroyed() can still be asked
    // after the UI has closed it.
    auto window = Tips();
    ASSERT_EQ(window->updateList().size(), 1u);
    auto tip = window->updateList().front();
    EXPECT_EQ(tip->content()->text(), "Backpack is full");
    EXPECT_FLOAT_EQ(tip->rectTransform()->rect().height, 40.0f);
    EXPECT_EQ(tip->transform()->parent(), window->transform());
    const float start = Y(0);
    // Two frames always contain exactly one step, whichever of them moves the tip.
    Frame(2);
    EXPECT_FLOAT_EQ(Y(0), start + 2.0f);
    // 100 steps from 0 to 200; it started at 2 on its first step.
    Frame(2 * (100 - static_cast<int>(start / 2.0f)) - 4);
    // With a start of 2 the wait above is 2 * (100 - 1) - 4 = 194 frames. Together with the two
    // before it that makes 98 steps, so the tip is at 2 + 98 * 2 = 198 and the window must still
    // be open. The next two frames bring the last step to 200.
    ASSERT_TRUE(ui().isUIShow<UIFloatTip>());
    Frame(2);
    EXPECT_FALSE(ui().isUIShow<UIFloatTip>());
    EXPECT_TRUE(tip->destroyed());
    EXPECT_TRUE(window->destroyed());
}

TEST_F(FloatTipTest, LaterTipsQueueBelowTheNewestAndManyRiseFaster) {
    ui().ShowFloatTip("one");
    UntilPlaced();
    // At 20 the first tip has not yet cleared the starting place, so the second has to queue below
    // it.
    UntilNewestAt(20.0f);
    ui().ShowFloatTip("two");
    UntilPlaced();
    ASSERT_EQ(Tips()->updateList().size(), 2u);
    // 48 is the tip's height of 40 plus a gap of 8.
    EXPECT_FLOAT_EQ(Y(1), Y(0) - 48.0f) << "right below: its height plus the gap";

    UntilNewestAt(48.5f);  // more than its height and the gap above 0
    ui().ShowFloatTip("three");
    UntilPlaced();
    ASSERT_EQ(Tips()->updateList().size(), 3u);
    EXPECT_FLOAT_EQ(Y(2), 3.0f) << "the newest was high enough: a fresh start at 0, raised by 3 at once";
    const float before = Y(0);
    Frame(2);
    EXPECT_FLOAT_EQ(Y(0), before + 3.0f) << "three rising tips move 3 pixels a step";
    while (Tips()->updateList().size() == 3) Frame();
    // The oldest tip has left the list, so index 0 now means the second one and its height has to
    // be read afresh.
    const float two = Y(0);
    Frame(2);
    EXPECT_FLOAT_EQ(Y(0), two + 2.0f) << "back to 2 with two left";
}

TEST_F(FloatTipTest, MessagesBeforeTheFirstShowAreQueuedInOrderAndEmptyOnesStillShow) {
    ui().ShowFloatTip("first");
    ui().ShowFloatTip("");
    ui().ShowFloatTip("third");
    UntilPlaced();
    ASSERT_EQ(Tips()->updateList().size(), 3u);
    EXPECT_EQ(Tips()->updateList()[0]->content()->text(), "first");
    EXPECT_EQ(Tips()->updateList()[1]->content()->text(), "");
    EXPECT_EQ(Tips()->updateList()[2]->content()->text(), "third");
    EXPECT_LT(Y(2), Y(1)) << "each queued below the one before";
    ui().ShowFloatTip("later");
    // Read without stepping a frame, while the message is still waiting to be placed.
    EXPECT_EQ(Tips()->waitList().size(), 1u) << "once shown, one message is one tip";
    ui().Do<UIFloatTip>(UICmd::Refresh, Args());
    EXPECT_EQ(Tips()->waitList().size(), 1u) << "no arguments, no tip";
}

TEST_F(FloatTipTest, TipsAndTheTipLayerWindowLeaveEachOtherAlone) {
    ui().ShowFloatTip("one");
    UntilPlaced();
    ui().Do<uitest::UIReviveTip>(UICmd::Open);
    auto revive = ui().GetWindow<uitest::UIReviveTip>();
    ASSERT_EQ(FramesUntil([&] { return revive->ready(); }), 1);
    EXPECT_TRUE(ui().isUIShow<UIFloatTip>()) << "opening the revive prompt keeps the tips in flight";
    ui().ShowFloatTip("two");
    // One frame instead of two: the frame spent on opening the prompt was already the first half
    // of the pair.
    UntilPlaced(1);
    EXPECT_TRUE(ui().isUIShow<uitest::UIReviveTip>()) << "a tip never closes the revive prompt";
    EXPECT_EQ(Tips()->updateList().size(), 2u);
    // The tip was the latest opened window: Clear closes only it.
    ui().Clear();
    EXPECT_FALSE(ui().isUIShow<UIFloatTip>());
    EXPECT_TRUE(ui().isUIShow<uitest::UIReviveTip>());
}
