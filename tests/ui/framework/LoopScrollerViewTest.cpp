/*
 * Checks the recycling list by instantiating a real layout, calling Init with a recording handler
 * and then scrolling, dragging, adding or deleting. The handler appends each filled index to one
 * vector of the fixture, so a test clears it before the step it wants to observe. Positions, cell
 * identity and fill order together show which cells were reused and which data they now display.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/Layout.h"
#include "support/ControlsCanvasTest.h"
#include "ui/framework/LoopScrollerView.h"

using namespace engine;

namespace {
// A list of 520 x 300 at the screen's centre with a hidden cell template.
constexpr const char* kList = R"({
  "name": "list", "transform": {"type": "RectTransform", "sizeDelta": [520, 300]},
  "components": [{"type": "Image"}, {"type": "ScrollRect", "properties": {"inertia": false}},
                 {"type": "LoopScrollerView", "properties": {"arrangement": %d, "maxPerLine": 5, "viewLineCount": 3,
                                                             "cellWidth": 100, "itemPrefab": "cell"}}],
  "children": [{"name": "cell", "active": false, "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
                "components": [{"type": "Image"}, {"type": "LoopScrollItem"}]}]
})";

class LoopScrollerViewTest : public testing_support::ControlsCanvasTest {
protected:
    LoopScrollerView& MakeList(
        LoopScrollerView::Arrangement arrangement = LoopScrollerView::Arrangement::Vertical) {
        // snprintf cuts its output at the buffer size, so a layout that outgrows 2048 bytes would
        // lose its end and no longer parse.
        char text[2048];
        std::snprintf(text, sizeof(text), kList, static_cast<int>(arrangement));
        std::string error;
        auto layout = Layout::Parse("list", text, error);
        EXPECT_TRUE(layout) << error;
        GameObject& go = layout->Instantiate(&canvasObject->transform());
        // Moving the list to the screen's centre makes the pointer coordinates used in the drag
        // test land on it.
        static_cast<ui::RectTransform&>(go.transform()).setPosition({400, 300, 0});
        return *go.GetComponent<LoopScrollerView>();
    }
    // The cell must already carry its index name when the handler runs, so the name is compared
    // inside the call rather than afterwards.
    LoopScrollerView::UpdateHandle Recorder() {
        return [this](int index, GameObject* cell) {
            filled.push_back(index);
            EXPECT_EQ(cell->name(), Name(index));
        };
    }
    static std::string Name(int index) {
        char n[16];
        // Pads to three digits: index 7 gives Item_007.
        std::snprintf(n, sizeof(n), "Item_%03d", index);
        return n;
    }
    // Collects addresses without their order, so two sets are equal only if the very same cell
    // objects are in use, whatever index each one shows.
    static std::set<GameObject*> Cells(const LoopScrollerView& list) {
        std::set<GameObject*> out;
        for (LoopScrollItem* item : list.GetItems()) out.insert(&item->gameObject());
        return out;
    }
    std::vector<int> filled;
};
}  // namespace

TEST_F(LoopScrollerViewTest, InitSizesTheContentAndPlacesTheCellsByLine) {
    LoopScrollerView& list = MakeList();
    // Twelve entries at five per line need three lines, hence 3 * 100 plus two gaps of 5 = 310.
    // Index 5 opens the second line at y = -105.
    list.Init(12, Recorder());
    EXPECT_FLOAT_EQ(list.Content()->rect().height, 3 * 100 + 2 * 5.0f);
    ASSERT_EQ(list.GetItems().size(), 12u);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(list.GetItem(5)->transform().localPosition(), glm::vec3(0, -105, 0));
    EXPECT_EQ(list.GetItem(10)->transform().localPosition(), glm::vec3(0, -210, 0));
    EXPECT_EQ(list.GetItem(1)->transform().localPosition(), glm::vec3(105, 0, 0));
    EXPECT_EQ(list.GetItem(12), nullptr);
    // With no lines the same formula would give 0 * 100 - 1 * 5 = -5, which has to end up as 0.
    list.Init(0, Recorder());
    EXPECT_FLOAT_EQ(list.Content()->rect().height, 0.0f) << "never negative";
    EXPECT_TRUE(list.GetItems().empty());
}

TEST_F(LoopScrollerViewTest, ScrollingRecyclesTheLinesThatLeaveForTheLinesThatEnter) {
    LoopScrollerView& list = MakeList();
    list.Init(100, Recorder());
    ASSERT_EQ(list.GetItems().size(), 15u) << "five per line, three lines";
    const std::set<GameObject*> cells = Cells(list);
    GameObject* firstCell = list.GetItem(0);
    filled.clear();
    // The switch to the next line falls between 50 and 55: the first offset refills nothing, the
    // second moves the window from 0..14 to 5..19.
    list.SetContentAnchoredPosition(0, 50);  // within one line stride
    EXPECT_TRUE(filled.empty());
    list.SetContentAnchoredPosition(0, 55);  // one line down
    EXPECT_EQ(filled, (std::vector<int>{15, 16, 17, 18, 19}));
    EXPECT_EQ(Cells(list), cells) << "the same cells, reused";
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItem(19), firstCell) << "walked from the end, the first cell is the last one reused";
    EXPECT_EQ(list.GetItem(19)->transform().localPosition(), glm::vec3(420, -315, 0));

    // A drag through the event system moves it two lines more.
    filled.clear();
    Down({400, 200});
    Move({400, 220});
    Move({400, 430});
    Up({400, 430});
    // Two lines of five are refilled, which moves the window from 5..19 to 15..29. The layout
    // turns inertia off, so the list does not glide on after the release and fill more.
    EXPECT_EQ(filled, (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_EQ(list.GetItems().size(), 15u);
    // Refilled while being dragged: starts over at the top.
    Down({400, 200});
    Move({400, 230});
    // The later move and release belong to a press that began on the old data. They must not
    // disturb the seven new cells, and the 40 frames give any leftover movement time to show.
    list.Init(7, Recorder());
    Move({400, 300});
    Up({400, 300});
    Frames(40, kFrame);
    EXPECT_EQ(list.GetItems().size(), 7u);
    EXPECT_NE(list.GetItem(6), nullptr);
}

TEST_F(LoopScrollerViewTest, HorizontalListsAdvanceByColumns) {
    LoopScrollerView& list = MakeList(LoopScrollerView::Arrangement::Horizontal);
    // Here maxPerLine counts the cells of a column: index 1 goes below index 0 and index 5 starts
    // the next column. Forty entries make 8 columns, 8 * 100 + 7 * 5 = 835 wide.
    list.Init(40, Recorder());
    EXPECT_EQ(list.GetItem(5)->transform().localPosition(), glm::vec3(105, 0, 0));
    EXPECT_EQ(list.GetItem(1)->transform().localPosition(), glm::vec3(0, -110, 0))
        << "the row stride takes both gaps";
    EXPECT_FLOAT_EQ(list.Content()->rect().width, 8 * 100 + 7 * 5.0f);
    EXPECT_EQ(list.GetItemIndex(), 0);
    // Content moves left to advance, so one column is -105. The first index column becomes 1 and
    // the window covers 5..19.
    list.SetContentAnchoredPosition(-105, 0);
    EXPECT_EQ(list.GetItemIndex(), 1);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_NE(list.GetItem(19), nullptr);
}

TEST_F(LoopScrollerViewTest, AddAndDeleteShiftTheCellsAndRejectBadIndexes) {
    LoopScrollerView& list = MakeList();
    list.Init(20, Recorder());
    Log::Capture capture;
    filled.clear();
    // With 20 entries an insert may go up to index 20, the append position, while a delete ends at
    // 19. The rejected calls must change neither the count nor a cell.
    list.AddItem(21);
    list.DelItem(20);
    list.DelItem(-1);
    EXPECT_TRUE(capture.Contains("添加错误:21"));
    EXPECT_TRUE(capture.Contains("删除错误:20"));
    EXPECT_TRUE(capture.Contains("删除错误:-1"));
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(list.DataCount(), 20);

    list.DelItem(3);  // visible: the later cells move up, and the end of the window fills from the data
    EXPECT_EQ(list.DataCount(), 19);
    // Cells 4..14 take over indexes 3..13 and are refreshed from the last to the first; index 14
    // is then filled with the entry that followed the window.
    EXPECT_EQ(filled, (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 14}));
    EXPECT_EQ(list.GetItems().size(), 15u);
    filled.clear();
    list.DelItem(18);  // past the window: nothing to shift, nothing to make
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(list.GetItems().size(), 15u);

    LoopScrollerView& small = MakeList();
    small.Init(3, Recorder());
    filled.clear();
    // Inserting at the count appends: no later cell has to shift, so the new index is the only one
    // filled.
    small.AddItem(small.DataCount());
    EXPECT_EQ(filled, std::vector<int>{3});
    EXPECT_EQ(small.DataCount(), 4);
    EXPECT_NE(small.GetItem(3), nullptr);
    // Index 9 lies beyond the four entries, so the update is logged instead of reaching a cell.
    small.UpdateItem(9);
    EXPECT_TRUE(capture.Contains("scrollview error index_ = 9"));
}
