/*
 * Drives the box panel with simulated taps and drags against a fake server, then checks what the
 * slots draw, which requests go out and what the crate and the pockets hold afterwards. The
 * fixture makes a stand-alone panel, and OpenCrate fills it: it scripts the bag, asks for the open
 * and waits until the reply is handled, so tests call it before they touch a slot. The selection
 * and the visited container live in the ItemManager singleton, not in the panel. The last test
 * goes through the whole bag window and uses the panel inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "support/ui/BoxPanelTest.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/InventoryMode.h"
#include "ui/gameplay/UIBox.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/gameplay/UIPropItem.h"

namespace {

using namespace interaction_test;
using box_test::kNoRow;
using game_test::kAxe;
using game_test::kBackpackItem;
using game_test::kBareEquip;
using game_test::kPocketsUuid;
using game_test::kRag;
using game_test::kStone;
using game_test::kWood;
using proto::Message;
using Stacks = std::vector<std::tuple<int, int, int>>;

constexpr int64_t kCrateUuid = 900;

class UIBoxTest : public box_test::BoxPanelTest {
protected:
    void SetUp() override {
        BoxPanelTest::SetUp();
        // Has to exist before the first OpenCrate, whose wait reads its count.
        handled = std::make_unique<Handled<Message::SC_OpenBox>>();
        box = MakePanel<UIBox>("box");
    }
    // The player opens the field box; its bag comes from the fake server.
    void OpenCrate(const Stacks& stacks) {
        // The bag is scripted before the open is requested, so the reply already carries these
        // stacks.
        SetBox(stacks);
        hoster().OpenBox(AddResource(kCrateUuid, kCrate, 0));
        // The target is one more than the replies counted at this moment, so a test can open a
        // crate again. A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(Until(*handled, handled->count() + 1));
    }
    // Dereferences without a check, so the index must name an existing slot of a panel that has
    // been made.
    UIItem& slot(int i) const { return *box->item(i); }

    std::unique_ptr<Handled<Message::SC_OpenBox>> handled;
    std::shared_ptr<UIBox> box;
};

TEST_F(UIBoxTest, TheFetchedContainerShowsItsCapacityAndDrawsEachStackByItsKind) {
    // Each tuple is slot index, item id and count. For items with a durability bar the third
    // number is the wear that is left, not a quantity.
    OpenCrate({{0, kWood, 2},
               {1, kNoRow, 3},
               {2, kAxe, 30},
               {3, kBackpackItem, 1},
               {4, kRag, 5},
               {5, kBareEquip, 1}});
    // The value field is compared only where bar is true.
    struct Case {
        const char* what;
        int index;
        std::string icon, text;
        bool bar;
        float value;
    };
    // The axe holds 30 and expects 0.5, which means a full durability of 60. The rag's full
    // durability is 0, so 5 / 1 gives 5.0: the slot reports the quotient without limiting it to 1.
    const Case cases[] = {
        {"a stack shows its count", 0, "icon/wood", "2", false, 0.0f},
        {"an item without a row shows nothing", 1, "", "", false, 0.0f},
        {"durable equipment shows its wear", 2, "icon/axe", "", true, 0.5f},
        {"a backpack shows neither", 3, "icon/backpack", "", false, 0.0f},
        {"a full durability of 0 divides by 1", 4, "icon/rag", "", true, 5.0f},
        {"equipment without its row is a plain stack", 5, "icon/bare", "1", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Visibility does not depend on having a picture: the item without a row has an empty
        // icon, yet its slot still shows.
        EXPECT_TRUE(slot(c.index).selfVisible());
        EXPECT_EQ(slot(c.index).icon(), c.icon);
        EXPECT_EQ(slot(c.index).text(), c.text);
        EXPECT_EQ(slot(c.index).showSlider(), c.bar);
        if (c.bar) {
            EXPECT_FLOAT_EQ(slot(c.index).sliderValue(), c.value);
        }
    }
    // The crate uses slots 0 to 5; the panel's remaining slots have to be hidden rather than drawn
    // empty.
    for (int i = 6; i < UIBox::kSlotCount; ++i) EXPECT_FALSE(slot(i).selfVisible()) << "slot " << i;
}

TEST_F(UIBoxTest, GesturesOnItsSlotsReachTheItemsAsTheVisitedContainersSlots) {
    OpenCrate({{0, kWood, 2}, {2, kStone, 4}});
    Tap(slot(0));
    const auto& selected = ItemManager::Instance().select();
    ASSERT_TRUE(selected);
    EXPECT_EQ(std::tie(selected->uuid, selected->type, selected->index),
              std::make_tuple(kCrateUuid, ItemDragType::Box, 0));
    Tap(slot(2));
    ASSERT_TRUE(ItemManager::Instance().select());
    EXPECT_EQ(ItemManager::Instance().select()->index, 2) << "the first slot's deselect came before";

    // A drag inside the box moves the stack at once and tells the server.
    Drag(slot(0), slot(4));
    // Checked before any wait for the server, which proves the move is made locally. Contents
    // lists occupied slots only, in index order, so the vacated slot 0 is missing from it.
    EXPECT_EQ(Contents(kCrateUuid), (Stacks{{2, kStone, 4}, {4, kWood, 2}}));
    EXPECT_EQ(slot(4).text(), "2");
    EXPECT_EQ(slot(0).icon(), "");
    // The request arrives some steps after the drag, so it is awaited before front() is read.
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_DragItem>().size() == 1; }));
    const auto drag = server.Requests<Message::CS_DragItem>().front();
    EXPECT_EQ(std::make_tuple(drag.fromuuid(), drag.fromindex(), drag.touuid(), drag.toindex()),
              std::make_tuple(kCrateUuid, 0, kCrateUuid, 4));

    // A double tap asks to move the stack into the pockets.
    Frame(30);
    // The idle frames before this put the earlier gestures well in the past, so they do not count
    // towards the double tap.
    DoubleTap(slot(2));
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_MoveItem>().size() == 1; }));
    const auto move = server.Requests<Message::CS_MoveItem>().front();
    // Only the target container is compared, as the gesture picks no pocket slot.
    EXPECT_EQ(std::make_tuple(move.fromuuid(), move.fromindex(), move.touuid()),
              std::make_tuple(kCrateUuid, 2, kPocketsUuid));
}

TEST_F(UIBoxTest, TakeAllEmptiesTheBoxIntoThePocketsThroughTheServer) {
    // The fake answer is fixed except for the crate's uuid, which is echoed from the request. Its
    // remove entries must match the stacks given to OpenCrate below: slots 0 and 3 are emptied,
    // and the same amounts land in pocket slots 0 and 1.
    server.On<Message::CS_TakeAll>([](const Message::CS_TakeAll& request, auto& reply) {
        Message::SC_TakeAll answer;
        proto::BagUpdateProto* crate = answer.add_updatelist();
        crate->set_uuid(request.uuid());
        game_test::AddEntry(crate->mutable_removelist(), 0, kWood, 2);
        game_test::AddEntry(crate->mutable_removelist(), 3, kStone, 4);
        proto::BagUpdateProto* pockets = answer.add_updatelist();
        pockets->set_uuid(kPocketsUuid);
        game_test::AddEntry(pockets->mutable_addlist(), 0, kWood, 2);
        game_test::AddEntry(pockets->mutable_addlist(), 1, kStone, 4);
        reply.Add(answer);
    });
    OpenCrate({{0, kWood, 2}, {3, kStone, 4}});
    ASSERT_EQ(slot(3).text(), "4");
    // Created just before the tap, so a count of 1 can only mean the answer to this tap.
    Handled<Message::SC_TakeAll> taken;
    Tap(box->Find("btn_take"));
    ASSERT_TRUE(Until(taken, 1));
    EXPECT_EQ(server.Requests<Message::CS_TakeAll>().front().uuid(), kCrateUuid);
    EXPECT_EQ(Contents(kCrateUuid), Stacks{});
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 2}, {1, kStone, 4}}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(slot(i).icon(), "") << "slot " << i;
}

TEST_F(UIBoxTest, WithoutAVisitedContainerNothingGoesOutAndBadSlotEventsAreIgnored) {
    OpenCrate({{0, kWood, 2}});
    // The panel still draws the wood, but no container is being visited any more, so the gestures
    // below have nothing to act on.
    ItemManager::Instance().Clear();
    Tap(slot(0));
    DoubleTap(slot(0));
    Tap(box->Find("btn_take"));
    EXPECT_FALSE(ItemManager::Instance().select());
    // Gives a wrongly sent request time to reach the server; without these frames the two empty
    // checks would prove little.
    Frame(5);
    EXPECT_TRUE(server.Requests<Message::CS_MoveItem>().empty());
    EXPECT_TRUE(server.Requests<Message::CS_TakeAll>().empty());

    // The crate is visited again, so the events below are turned down for their arguments and not
    // for lack of a container.
    ItemManager::Instance().Interact(kCrateUuid, ItemDragType::Box);
    engine::Log::Capture log;
    // In turn: an index past the slots, a negative index, wrong types, a missing index, no
    // arguments, and arguments built from nullptr.
    for (const Args& args : {Args{ItemDragType::Box, 20}, Args{ItemDragType::Box, -1}, Args{"box", "0"},
                             Args{ItemDragType::Box}, Args{}, Args(nullptr)})
        BroadcastEvent::Dispatch(EventConst::INVENTORY_REFRESH_ITEM, args);
    EXPECT_EQ(slot(0).text(), "2");
    // A wrong type, no argument, and a well-typed uuid that belongs to no known container.
    for (const Args& args : {Args{"x"}, Args{}, Args{int64_t{12345}}})
        BroadcastEvent::Dispatch(EventConst::SCENE_OPEN_BOX, args);
    EXPECT_EQ(slot(0).text(), "2") << "an unknown container keeps the slots";
}

}  // namespace

// The whole road: the player opens the crate, the bag window opens on its box panel, and the panel's Take-all
// moves what the server grants into the pockets the same window shows (a crate left with a stack stays open).
TEST_F(UIBoxTest, AnOpenedCrateShowsInTheBagWindowAndTakeAllFillsItsPockets) {
    // Grants only the stone from slot 1. The wood in slot 2 stays behind, which is what keeps the
    // window open for the checks at the end.
    server.On<Message::CS_TakeAll>([](const Message::CS_TakeAll& request, auto& reply) {
        Message::SC_TakeAll answer;
        proto::BagUpdateProto* crate = answer.add_updatelist();
        crate->set_uuid(request.uuid());
        game_test::AddEntry(crate->mutable_removelist(), 1, kStone, 4);
        proto::BagUpdateProto* pockets = answer.add_updatelist();
        pockets->set_uuid(kPocketsUuid);
        game_test::AddEntry(pockets->mutable_addlist(), 0, kStone, 4);
        reply.Add(answer);
    });
    // The bag window's own layout, which the panel cases leave out so that no window covers their panel.
    content.Add("ui/window/uiinventory.prefab",
                testing_support::TempFolder::Read(testing_support::SourceDir() /
                                                  "content/ui/window/uiinventory.prefab"));
    // Packs the assets again with the added layout; this must happen before OpenCrate makes the
    // window load it.
    ASSERT_TRUE(content.PackInto(assets.path()).ok);
    OpenCrate({{1, kStone, 4}, {2, kWood, 2}});
    ASSERT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Box, kCrateUuid}));
    const auto window = UIManager::Instance().GetWindow<UIInventory>();
    ASSERT_TRUE(window);
    // The window, its panel and the panel's slots become ready over several frames. The condition
    // tests box() before it is used, and the wait gives up after 30 frames.
    ASSERT_TRUE(testing_support::FramesUntil(
        [&] {
            return window->ready() && window->box() && window->box()->ready() &&
                   window->box()->item(2)->ready();
        },
        30, [] { Frame(); }));
    // This is the panel inside the window, not the fixture's own box member.
    const UIBox& panel = *window->box();
    EXPECT_TRUE(panel.selfVisible());
    EXPECT_EQ(panel.item(1)->text(), "4");
    EXPECT_EQ(window->pockets()[0]->icon(), "");

    Handled<Message::SC_TakeAll> taken;
    Tap(panel.Find("btn_take"));
    ASSERT_TRUE(Until(taken, 1));
    Frame();
    EXPECT_EQ(server.Requests<Message::CS_TakeAll>().front().uuid(), kCrateUuid);
    ASSERT_TRUE(Opened<UIInventory>().has_value()) << "the crate still holds the wood";
    EXPECT_EQ(panel.item(1)->icon(), "");
    EXPECT_EQ(panel.item(2)->text(), "2");
    EXPECT_EQ(window->pockets()[0]->icon(), "icon/stone");
    EXPECT_EQ(window->pockets()[0]->text(), "4");
}
