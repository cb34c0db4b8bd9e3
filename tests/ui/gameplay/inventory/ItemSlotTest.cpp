/*
 * Checks single item slots: which child pictures they show, how selection passes between them, and
 * what they draw for different kinds of item. Pocket slots of an open inventory serve for taps and
 * bag updates, and slots built from a small layout of their own serve where a test must destroy
 * one or use the equipment class. Selection is shared by all slots through UIItem::selectedItem,
 * so a change on one slot can cause a report from another, and the journal keeps those reports in
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Layout.h"
#include "game/BagUtil.h"
#include "support/ui/InventoryWindowTest.h"
#include "ui/gameplay/UIEquipItem.h"

namespace {

using game_test::kPocketsUuid;

// The pocket slots of the open inventory, with every select and double-click callback of the first three
// written to one journal as "index:true", "index:false" and "index:double".
class ItemSlotTest : public inventory_test::InventoryWindowTest {
protected:
    // Listeners can be added only after Open, since the slots come from the window. A failed
    // ASSERT here makes googletest skip the test body, so the tests can use the window without
    // checking it again.
    void SetUp() override {
        InventoryWindowTest::SetUp();
        LogIn({});
        window = Open();
        ASSERT_TRUE(window);
        for (int i = 0; i < 3; ++i) {
            UIPropItem& slot = Slot(i);
            slot.onSelect.AddListener([this](ItemDragType, int index, bool value) {
                journal.push_back(std::to_string(index) + (value ? ":true" : ":false"));
            });
            slot.onDoubleClick.AddListener(
                [this](ItemDragType, int index) { journal.push_back(std::to_string(index) + ":double"); });
        }
    }
    UIPropItem& Slot(int i) const { return *window->pockets()[i]; }
    static bool Active(const UIItem& slot, const char* child) {
        return slot.transform()->Find(child)->gameObject().activeSelf();
    }
    // Hands over the journal and leaves it empty, so each check sees only what was reported since
    // the previous call.
    std::vector<std::string> Taken() { return std::exchange(journal, {}); }
    // A slot layout of its own under the canvas: an icon and an empty-slot picture.
    engine::Transform* LooseSlot() {
        std::string error;
        // The layout has no text, progress, plus, lock or selectable child, so slots made from it
        // also have to cope with those parts missing.
        const auto layout = engine::Layout::Parse("slot", R"({"name": "slot",
            "transform": {"type": "RectTransform", "sizeDelta": [100, 100]}, "components": [{"type": "Image"}],
            "children": [
              {"name": "icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
              {"name": "bg", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]})",
                                                  error);
        EXPECT_TRUE(layout) << error;
        return &layout->Instantiate(ui().root()).transform();
    }

    std::shared_ptr<UIInventory> window;
    std::vector<std::string> journal;
};

TEST_F(ItemSlotTest, ADisabledSlotHidesItsPicturesShowsPlusAndIgnoresTaps) {
    UIPropItem& slot = Slot(0);
    slot.setIcon("icon/none");
    slot.setText("3");
    slot.setShowSlider(true);
    slot.setSelected(true);
    // Throws away the report caused by setSelected above, so the later check for an ignored tap
    // starts from an empty journal.
    Taken();
    struct Look {
        bool icon, plus, lock, text, progress, frame;
    };
    const auto expect = [&](const Look& l) {
        EXPECT_EQ(Active(slot, "icon"), l.icon);
        EXPECT_EQ(Active(slot, "plus"), l.plus);
        EXPECT_EQ(Active(slot, "lock"), l.lock);
        EXPECT_EQ(Active(slot, "text"), l.text);
        EXPECT_EQ(Active(slot, "progress"), l.progress);
        EXPECT_EQ(Active(slot, "selectable"), l.frame);
    };
    // With an icon set the plus stays hidden; everything else switched on above is visible, along
    // with the lock.
    expect({true, false, true, true, true, true});

    // Disabling leaves only the plus.
    slot.setEnabled(false);
    expect({false, true, false, false, false, false});
    Tap(Centre(slot));
    EXPECT_TRUE(Taken().empty()) << "a disabled slot takes no tap";

    // Everything comes back, the frame included, so disabling hides the parts without forgetting
    // the icon, the text, the bar or the selected flag.
    slot.setEnabled(true);
    expect({true, false, true, true, true, true});
    slot.setIcon("");
    EXPECT_FALSE(Active(slot, "icon"));
    EXPECT_TRUE(Active(slot, "plus"));
    slot.setEnabled(false);
    slot.setEnabled(true);
    EXPECT_FALSE(Active(slot, "icon")) << "enabling brings no empty picture back";
}

TEST_F(ItemSlotTest, OneSlotIsSelectedAtATimeAndEachChangeIsReportedInOrder) {
    for (int i = 0; i < 3; ++i) Slot(i).setIcon("icon/none");
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> reported;
    };
    // Each step starts from the state the one before left. Tapping B while A is selected reports
    // A's loss first and B's gain second. The double tap begins with nothing selected, so its
    // first tap selects, its second deselects, and the double click is reported last.
    const std::vector<Step> steps = {
        {"tap A", [&] { Tap(Centre(Slot(0))); }, {"0:true"}},
        {"tap B", [&] { Tap(Centre(Slot(1))); }, {"0:false", "1:true"}},
        {"tap B again", [&] { Tap(Centre(Slot(1))); }, {"1:false"}},
        {"double tap A", [&] { DoubleTap(Centre(Slot(0))); }, {"0:true", "0:false", "0:double"}},
        {"select then clear C",
         [&] {
             Slot(2).setSelected(true);
             Slot(2).Clear();
         },
         {"2:true", "2:false"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Without this pause the taps of "tap B" and "tap B again" could merge into a double tap.
        Frame(30);
        EXPECT_EQ(Taken(), s.reported);
    }

    // Selected while disabled: the flag and the report, but neither the frame nor the shared selection.
    Tap(Centre(Slot(0)));
    Frame(30);
    Taken();
    Slot(1).setEnabled(false);
    Slot(1).setSelected(true);
    EXPECT_EQ(Taken(), std::vector<std::string>{"1:true"});
    // Two slots now carry the selected flag, yet only slot 0 is the shared selection. The flag
    // alone therefore doesn't tell which slot is the current one.
    EXPECT_EQ(UIItem::selectedItem(), &Slot(0));
    EXPECT_TRUE(Slot(0).selected());
    EXPECT_FALSE(Active(Slot(1), "selectable"));
}

TEST_F(ItemSlotTest, TheSharedSelectionForgetsASlotThatIsDestroyed) {
    auto loose = UIWidget::Create<UIItem>(LooseSlot());
    ASSERT_TRUE(FramesUntil([&] { return loose->ready(); }));
    loose->setIcon("icon/none");
    loose->setSelected(true);
    EXPECT_EQ(UIItem::selectedItem(), loose.get());
    EXPECT_FALSE(Slot(0).selected());
    // Destroying the slot and dropping the last reference held here must clear the shared pointer,
    // or the next selection would try to deselect an object that no longer exists.
    loose->Destroy();
    loose.reset();
    EXPECT_EQ(UIItem::selectedItem(), nullptr);
    // This is that next selection: it has to work with no previous slot to deselect.
    Tap(Centre(Slot(0)));
    EXPECT_EQ(UIItem::selectedItem(), &Slot(0));
}

TEST_F(ItemSlotTest, BagSlotsDrawCountsDurabilityAndNothingForAnUnknownItem) {
    using namespace game_test;
    struct Case {
        const char* name;
        int id, count;
        bool bar;
        float value;
        const char* text;
    };
    // The axe has 30 of 60 left, hence 0.5. The rag has no duration to divide by, so its bar takes
    // the count itself, 5.0, and may exceed 1. Equipment without its row is drawn like a plain
    // stack. All cases reuse slot 0, so each one must also remove the bar or text of the case
    // before.
    for (const Case& c :
         {Case{"worn-down axe", kAxe, 30, true, 0.5f, ""},
          Case{"rag of no duration", kRag, 5, true, 5.0f, ""},
          Case{"backpack", kBackpackItem, 1, false, 0.0f, ""}, Case{"stack", kWood, 5, false, 0.0f, "5"},
          Case{"equipment without its row", kBareEquip, 4, false, 0.0f, "4"}}) {
        SCOPED_TRACE(c.name);
        BagUtil::Update(kPocketsUuid, 0, Item(c.id, c.count));
        EXPECT_EQ(Slot(0).showSlider(), c.bar);
        if (c.bar) {
            EXPECT_FLOAT_EQ(Slot(0).sliderValue(), c.value);
        }
        EXPECT_EQ(Slot(0).text(), c.text);
    }
    BagUtil::Update(kPocketsUuid, 0, Item(kWood, 5));
    // Gives the slot an icon and a count first, so that there is something for the unknown item to
    // clear.
    Slot(0).setIcon("icon/none");
    BagUtil::Update(kPocketsUuid, 0, Item(999999, 1));
    EXPECT_EQ(Slot(0).icon(), "") << "an item without its row clears the slot";
    EXPECT_EQ(Slot(0).text(), "");
}

TEST_F(ItemSlotTest, AnEquipmentSlotShowsItsEmptyPictureExactlyWhileEmpty) {
    using namespace game_test;
    LogIn({}, {{0, kHat, 15}});
    auto slot = UIWidget::Create<UIEquipItem>(LooseSlot());
    // Refresh is called with empty arguments, so type and index are what tells the slot which item
    // to draw; both must be set before it.
    slot->type = ItemDragType::Equip;
    slot->index = 0;
    ASSERT_TRUE(FramesUntil([&] { return slot->ready(); }));
    const auto bg = [&] { return slot->transform()->Find("bg")->gameObject().activeSelf(); };
    slot->Refresh(Args{});
    EXPECT_FALSE(bg());
    EXPECT_TRUE(slot->showSlider());
    // The hat lasts 30, so 15 gives half a bar.
    EXPECT_FLOAT_EQ(slot->sliderValue(), 0.5f);
    BagUtil::Delete(kEquipsUuid, 0);
    // The test made this slot itself, outside the window's grids, so it asks for the redraw after
    // the deletion.
    slot->Refresh(Args{});
    EXPECT_TRUE(bg());
    EXPECT_FALSE(slot->showSlider());
}

}  // namespace
