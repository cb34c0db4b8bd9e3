/*
 * Drives the inventory window from outside with opened modes, broadcast events and pointer
 * gestures, then reads the result back from three places: the drawn slots, the game's bag and
 * selection state, and the requests that reach the test server. A test logs in with chosen items
 * first and opens the window afterwards, because what it draws comes from that state. Selection
 * and drag live in the shared ItemManager, so the steps inside a test build on each other. Changes
 * to the bags show at once, while server requests need extra stepping before they can be checked.
 */
#include "support/ui/InventoryWindowTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "net/proto/Message.pb.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/gameplay/UIBox.h"
#include "ui/gameplay/UIDrawing.h"
#include "ui/gameplay/UIGear.h"
#include "ui/gameplay/UIGoodInfoTips.h"
#include "ui/gameplay/UIProduce.h"
#include "ui/gameplay/UIRole.h"

namespace {

using game_test::kAxe;
using game_test::kBackpackItem;
using game_test::kBackpackUuid;
using game_test::kBread;
using game_test::kHat;
using game_test::kPocketsUuid;
using game_test::kWood;
using inventory_test::InventoryWindowTest;
using Message = proto::Message;

// Adds small readers for what the player would see, so that the tests compare displayed state and
// not only the data behind it.
class InventoryTest : public InventoryWindowTest {
protected:
    static std::string Label(SmartButton* b) { return b->text(); }
    static bool Selected(const UIPropItem& slot) { return slot.selected(); }
    // Reads the Text component on the slot's "text" child, not the slot's own stored text, so a
    // count that was set but never drawn would be noticed.
    static std::string Count(const UIPropItem& slot) {
        return slot.transform()->Find("text")->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    // A panel that does not exist counts as not shown, so a mode may leave the panels it doesn't
    // need uncreated.
    static bool Shown(const std::shared_ptr<UIWidget>& panel) { return panel && panel->visible(); }
};

TEST_F(InventoryTest, EachModeShowsItsOwnPanelWithTheOpenArgumentsAndClosingOutsideNormalAsksForTheDefault) {
    LogIn({});
    game_test::EventRecorder doDefault(EventConst::INVENTORY_DO_DEFAULT);
    struct Case {
        const char* name;
        Args args;
        // Index into the panel list built below. Exactly one panel is expected per mode, and
        // opening without a mode gives the same one as Normal, index 0.
        int shown;  // role, produce, drawing, box, gear
        // How many INVENTORY_DO_DEFAULT events one round of opening and closing produces: none for
        // no mode or Normal, one for the other four.
        size_t defaults;
    };
    const std::vector<Case> cases = {
        {"none", Args(), 0, 0},
        {"normal", Args{InventoryMode::Normal}, 0, 0},
        {"produce", Args{InventoryMode::Produce, int64_t{501}}, 1, 1},
        {"drawing", Args{InventoryMode::Drawing}, 2, 1},
        {"box", Args{InventoryMode::Box, int64_t{502}}, 3, 1},
        {"gear", Args{InventoryMode::Gear, int64_t{503}}, 4, 1},
    };
    // Holds the window of the first case, so that later cases can prove that Open returns the same
    // object after a Close.
    std::shared_ptr<UIInventory> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before Open, so the count checked after Close covers this case's whole round and
        // nothing from the case before.
        doDefault.Clear();
        auto window = Open(c.args);
        ASSERT_TRUE(window);
        if (!first) first = window;
        EXPECT_EQ(window, first) << "the window is kept and reused";
        const std::vector<std::shared_ptr<UIWidget>> panels = {
            window->role(), window->produce(), window->drawing(), window->box(), window->gear()};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(panels[i]), i == c.shown) << "panel " << i;
        // Role (0) and drawing (2) are skipped because their modes are opened without a uuid. For
        // the others the panel receives the same two arguments as the window: the mode, then the
        // uuid at index 1.
        if (c.shown == 1 || c.shown >= 3) {
            ASSERT_EQ(panels[c.shown]->data().size(), 2u);
            EXPECT_EQ(panels[c.shown]->data()[1].GetLong(), c.args[1].GetLong())
                << "the panel reads the uuid";
        }
        Close();
        EXPECT_EQ(doDefault.count(), c.defaults);
    }
}

TEST_F(InventoryTest, GridsShowCoinsCountsDurabilityAndOnlyTheWornBackpacksSlots) {
    // For equipment the count is its remaining wear. The axe's 30 must give a bar of 0.5, so its
    // full value is 60; the hat further down is full at 30 and gives 1.0.
    LogIn({{0, kWood, 5}, {1, kAxe, 30}, {2, kBackpackItem, 1}});
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->moneyText()->text(), "50");
    const auto& pockets = window->pockets();
    EXPECT_EQ(Count(*pockets[0]), "5");
    EXPECT_FALSE(pockets[0]->showSlider());
    EXPECT_EQ(Count(*pockets[1]), "") << "durable equipment shows its wear, not a count";
    EXPECT_TRUE(pockets[1]->showSlider());
    EXPECT_FLOAT_EQ(pockets[1]->sliderValue(), 0.5f);
    // The same 0.5 is checked on the Slider component itself, since the slot's stored value could
    // be right while the bar on screen is not.
    EXPECT_FLOAT_EQ(
        pockets[1]->transform()->Find("progress")->gameObject().GetComponent<engine::ui::Slider>()->value(),
        0.5f);
    EXPECT_EQ(Count(*pockets[2]), "") << "a backpack shows neither count nor bar";
    EXPECT_FALSE(pockets[2]->showSlider());
    EXPECT_FALSE(window->backpackGrid()->activeSelf()) << "no backpack worn";
    Close();

    // Wearing a backpack of 3 slots shows the grid with its first 3 slots only.
    InventoryManager::Instance().AddBackpack(
        game_test::Bag(kBackpackUuid, game_test::kBackpackBag, {{1, kHat, 30}}));
    // The window is closed at this point, so the grid has to come out right on the next Open.
    BroadcastEvent::Dispatch(EventConst::INVENTORY_EQUIP_BACKPACK);
    window = Open();
    EXPECT_TRUE(window->backpackGrid()->activeSelf());
    // Runs over the whole grid: slots 0 to 2 are visible and the rest are hidden, not just empty.
    for (int i = 0; i < UIInventory::kSlots; ++i) EXPECT_EQ(window->backpack()[i]->visible(), i < 3) << i;
    EXPECT_TRUE(window->backpack()[1]->showSlider());
    EXPECT_FLOAT_EQ(window->backpack()[1]->sliderValue(), 1.0f);

    // The backpack goes before the event is sent, because the redraw reads the bag at that moment.
    // Here the window is open and must hide the grid without being reopened.
    InventoryManager::Instance().RemoveBackpack();
    BroadcastEvent::Dispatch(EventConst::INVENTORY_EQUIP_BACKPACK);
    EXPECT_FALSE(window->backpackGrid()->activeSelf());
}

TEST_F(InventoryTest, ABagUpdateRedrawsOnlyTheNamedSlotAndIgnoresOtherKindsAndIndices) {
    LogIn({{0, kWood, 5}, {1, kWood, 7}});
    auto window = Open();
    ASSERT_TRUE(window);
    // Counts changed behind the window's back show only where a redraw is asked for.
    InventoryManager::Instance().pockets()->Find(0)->setCount(11);
    InventoryManager::Instance().pockets()->Find(1)->setCount(12);
    // Names pocket 1 only. Pocket 0 now holds 11 but must keep showing 5, which is how the test
    // tells a single-slot redraw from a redraw of the grid.
    BroadcastEvent::Dispatch(EventConst::INVENTORY_REFRESH_ITEM, Args{ItemDragType::Pockets, 1});
    EXPECT_EQ(Count(*window->pockets()[0]), "5");
    EXPECT_EQ(Count(*window->pockets()[1]), "12");
    int row = 0;
    // Another bag's kind, indices 10 and -1, a missing index, strings in place of both values, and
    // no arguments at all. Pocket 0 still holds 11 behind a drawn 5, so a redraw caused by one of
    // these would show up as 11.
    for (const Args& odd :
         {Args{ItemDragType::Box, 0}, Args{ItemDragType::Pockets, 10}, Args{ItemDragType::Pockets, -1},
          Args{ItemDragType::Pockets}, Args{"pockets", "zero"}, Args()}) {
        SCOPED_TRACE(row++);
        BroadcastEvent::Dispatch(EventConst::INVENTORY_REFRESH_ITEM, odd);
        EXPECT_EQ(Count(*window->pockets()[0]), "5");
    }
}

}  // namespace

namespace {

TEST_F(InventoryTest, SlotGesturesReachTheItemOperationsWithTheBagOfTheirGrid) {
    // The lists are the pockets, the worn equipment (empty here) and, after the flag for wearing a
    // backpack, the backpack's own items. The hat therefore lies in backpack slot 0, where the
    // last step picks it up.
    LogIn({{0, kWood, 5}, {1, kBread, 2}}, {}, true, {{0, kHat, 30}});
    auto window = Open();
    ASSERT_TRUE(window);
    const auto& pockets = window->pockets();
    const auto& backpack = window->backpack();
    const ItemManager& items = ItemManager::Instance();

    Tap(Centre(*pockets[1]));
    ASSERT_TRUE(items.select());
    EXPECT_EQ(items.select()->uuid, kPocketsUuid);
    EXPECT_EQ(items.select()->index, 1);
    EXPECT_EQ(items.select()->type, ItemDragType::Pockets);
    EXPECT_TRUE(Selected(*pockets[1]));
    // The pauses keep neighbouring gestures apart. The backpack slot is tapped twice below, and
    // those taps must arrive as two single taps; as a double tap they would put the hat on too
    // early.
    Frame(30);

    // Another grid's slot takes the selection over: one frame on screen, the backpack's uuid recorded.
    Tap(Centre(*backpack[0]));
    ASSERT_TRUE(items.select());
    EXPECT_EQ(items.select()->uuid, kBackpackUuid);
    EXPECT_EQ(items.select()->index, 0);
    EXPECT_EQ(items.select()->type, ItemDragType::Backpack);
    EXPECT_FALSE(Selected(*pockets[1]));
    EXPECT_TRUE(Selected(*backpack[0]));
    Frame(30);
    Tap(Centre(*backpack[0]));
    EXPECT_FALSE(items.select()) << "tapping the selected slot deselects it";
    Frame(30);

    // A drag from the pockets onto the backpack moves the stack there and tells the server.
    Drag(Centre(*pockets[0]), Centre(*backpack[2]));
    // The drag record still names the source slot after the drop, so it tells where the stack came
    // from, not where it is now.
    ASSERT_TRUE(items.drag());
    EXPECT_EQ(items.drag()->uuid, kPocketsUuid);
    EXPECT_EQ(items.drag()->index, 0);
    ASSERT_TRUE(InventoryManager::Instance().backpack()->Find(2));
    EXPECT_EQ(InventoryManager::Instance().backpack()->Find(2)->id(), kWood);
    EXPECT_FALSE(InventoryManager::Instance().pockets()->Find(0));
    EXPECT_EQ(Count(*backpack[2]), "5");
    EXPECT_EQ(Count(*pockets[0]), "");
    // Both bags have already changed locally by now; the request gets to the server only while the
    // test steps, so it is waited for.
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_DragItem>().size() == 1u; }));
    const auto drag = server.Requests<Message::CS_DragItem>()[0];
    EXPECT_EQ(drag.fromuuid(), kPocketsUuid);
    EXPECT_EQ(drag.fromindex(), 0);
    EXPECT_EQ(drag.touuid(), kBackpackUuid);
    EXPECT_EQ(drag.toindex(), 2);
    Frame(30);

    // A double tap on the backpack's hat puts it on.
    DoubleTap(Centre(*backpack[0]));
    EXPECT_FALSE(InventoryManager::Instance().backpack()->Find(0));
    EXPECT_FALSE(backpack[0]->showSlider()) << "the emptied slot is redrawn";
    // The hat may land at whichever equipment index belongs to it, so the loop looks for its id
    // over the whole capacity instead of fixing a slot.
    const auto worn = InventoryManager::Instance().equips();
    bool wearing = false;
    for (int i = 0; i < worn->capacity(); ++i)
        wearing = wearing || (worn->Find(i) && worn->Find(i)->id() == kHat);
    EXPECT_TRUE(wearing);
}

TEST_F(InventoryTest, ButtonsFollowTheSelectionAndCloseLeavesNoSelectionBehind) {
    LogIn({{0, kWood, 5}, {1, kBread, 2}, {2, kHat, 30}});
    auto window = Open();
    ASSERT_TRUE(window);
    struct Case {
        int slot;  // -1: nothing selected
        const char* operate;
        bool canOperate, canDrop, canSplit;
    };
    // Wood can be dropped and split but not used, bread allows all three, and the hat turns the
    // label to EQUIP and can't be split, its 30 being wear and not a stack. Each row taps a
    // different slot, so the tap moves the selection instead of clearing it. The order matters:
    // the last row leaves the hat selected for the closing step.
    for (const Case& c : {Case{-1, "USE", false, false, false}, Case{0, "USE", false, true, true},
                          Case{1, "USE", true, true, true}, Case{2, "EQUIP", true, true, false}}) {
        SCOPED_TRACE(c.slot);
        if (c.slot >= 0) Tap(Centre(*window->pockets()[c.slot]));
        EXPECT_EQ(Label(window->operateButton()), c.operate);
        EXPECT_EQ(window->operateButton()->interactable(), c.canOperate);
        EXPECT_EQ(window->dropButton()->interactable(), c.canDrop);
        EXPECT_EQ(window->splitButton()->interactable(), c.canSplit);
        Frame(30);
    }
    EXPECT_EQ(Label(window->splitButton()), "SPLIT");

    // Closing with the hat selected: the next open shows no frame and the buttons at rest.
    Close();
    EXPECT_FALSE(ItemManager::Instance().select());
    window = Open();
    EXPECT_FALSE(Selected(*window->pockets()[2]));
    EXPECT_FALSE(window->pockets()[2]->selected());
    EXPECT_EQ(Label(window->operateButton()), "USE");
    EXPECT_FALSE(window->operateButton()->interactable());
    EXPECT_FALSE(window->dropButton()->interactable());
    // The first tap on the slot selects it again, rather than clearing a stale flag.
    Tap(Centre(*window->pockets()[2]));
    EXPECT_TRUE(ItemManager::Instance().select());
    EXPECT_EQ(Label(window->operateButton()), "EQUIP");
}

TEST_F(InventoryTest, DropAsksFirstAndDropsOnlyTheItemTheDialogWasOpenedFor) {
    LogIn({});
    // The items are put in one by one so that each carries a third value of its own, 11 to 13. The
    // stones that later take index 0 thus differ from the wood in id, count and that value.
    BagUtil::Update(kPocketsUuid, 0, game_test::Item(kWood, 5, 11));
    BagUtil::Update(kPocketsUuid, 1, game_test::Item(kBread, 2, 12));
    auto window = Open();
    ASSERT_TRUE(window);
    Tap(Centre(*window->pockets()[0]));
    Tap(Centre(*window->dropButton()));
    auto dialog = ui().GetWindow<UIConfirmTip>();
    ASSERT_TRUE(dialog && ui().isUIShow<UIConfirmTip>());
    EXPECT_EQ(dialog->titleText()->text(), "DELETE CONFIRMTION");
    EXPECT_TRUE(InventoryManager::Instance().pockets()->Find(0)) << "nothing goes before OK";

    // While the dialog is up the server replaces the wood with other stones, still selected; OK drops
    // nothing.
    BagUtil::Update(kPocketsUuid, 0, game_test::Item(game_test::kStone, 3, 13));
    // The selection still points at index 0, which now holds the stones. A drop that went by the
    // selection or by the index alone would throw away the wrong item.
    ASSERT_EQ(ItemManager::Instance().select()->index, 0);
    dialog->OnConfirm();
    ASSERT_TRUE(InventoryManager::Instance().pockets()->Find(0));
    EXPECT_EQ(InventoryManager::Instance().pockets()->Find(0)->id(), game_test::kStone);

    // Confirmed while it is still there, the stack goes and the server hears of it; the selection the
    // player made in the meantime stays.
    Tap(Centre(*window->dropButton()));
    // Separates the two possible targets: the dialog was opened for index 0, the selection is now
    // on index 1. Only index 0 may be emptied.
    ItemManager::Instance().Select(kPocketsUuid, 1, true, ItemDragType::Pockets);
    ui().GetWindow<UIConfirmTip>()->OnConfirm();
    EXPECT_FALSE(InventoryManager::Instance().pockets()->Find(0));
    EXPECT_TRUE(InventoryManager::Instance().pockets()->Find(1));
    ASSERT_TRUE(ItemManager::Instance().select());
    EXPECT_EQ(ItemManager::Instance().select()->index, 1);
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_DropItem>().size() == 1u; }));
    EXPECT_EQ(server.Requests<Message::CS_DropItem>()[0].index(), 0);
    EXPECT_EQ(server.Requests<Message::CS_DropItem>()[0].uuid(), kPocketsUuid);
}

TEST_F(InventoryTest, ALongPressShowsTheTooltipUntilReleasedAndNoneOverAnEmptySlot) {
    LogIn({{0, kHat, 30}});
    auto window = Open();
    ASSERT_TRUE(window);
    const glm::vec2 at = Centre(*window->pockets()[0]);
    // Set inside the callback, which runs while the pointer is down. Checking it after the release
    // also proves that the callback ran, and a failed ASSERT in there leaves only the lambda, not
    // the test.
    bool shownWhileHeld = false;
    LongPress(at, [&] {
        auto tip = ui().GetWindow<UIGoodInfoTips>();
        shownWhileHeld = tip && ui().isUIShow<UIGoodInfoTips>();
        ASSERT_TRUE(tip);
        // The window exists before its content is loaded, so the title is read only once the tip
        // reports ready.
        FramesUntil([&] { return tip->ready(); });
        EXPECT_EQ(tip->titleText()->text(), "Hat");
        // The tip receives the item's id and the press position, the latter wrapped as an object.
        ASSERT_EQ(tip->data().size(), 2u);
        EXPECT_EQ(tip->data()[0].GetInt(), kHat);
        EXPECT_EQ(*tip->data()[1].As<glm::vec2>(), at);
    });
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>());
    Frame(30);
    // Asks for no window at all, which is stricter than not shown: the tip from the first press
    // must be gone as well, and the empty slot must not create a new one.
    LongPress(Centre(*window->pockets()[1]), [&] { EXPECT_FALSE(ui().GetWindow<UIGoodInfoTips>()); });
}

}  // namespace
