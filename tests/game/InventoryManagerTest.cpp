/*
 * Checks how InventoryManager answers for the player's pockets, optional backpack and worn
 * equipment once Account has taken a login reply. Counting and prop lookup read the pockets and
 * the backpack, while tool lookup turns to the equipment first. LogIn has to run before a test
 * relies on a bag, since pockets and equipment are null until then. Recorders are created after
 * it, so nothing raised by the login enters their counts.
 */
#include <gtest/gtest.h>

#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

class InventoryManagerTest : public GameTest {
protected:
    // Logs in with an axe worn in the main slot and the given pockets and backpack.
    void LogIn(const std::vector<std::tuple<int, int, int>>& pockets, bool withBackpack = false,
               const std::vector<std::tuple<int, int, int>>& backpack = {}) {
        auto reply = LoginReply();
        // Slot 4 is the main hand; durability 10 differs from the axe counts the tests put in the
        // bags, so a result shows which axe was found.
        Fill(reply.mutable_player()->mutable_equips(), kEquipsUuid, kEquipBag, {{4, kAxe, 10}});
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag, pockets);
        if (withBackpack) Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag, backpack);
        Account::Instance().OnLogin(reply);
    }
    InventoryManager& inventory = InventoryManager::Instance();
};

TEST_F(InventoryManagerTest, BeforeTheFirstLoginEveryLookupAnswersAsForEmptyBags) {
    EXPECT_EQ(inventory.pockets(), nullptr);
    EXPECT_EQ(inventory.equips(), nullptr);
    EXPECT_FALSE(inventory.hasBackpack());
    EXPECT_FALSE(inventory.hasSlot());
    EXPECT_EQ(inventory.GetCount(kWood), 0);
    EXPECT_EQ(inventory.FindProp(kWood), nullptr);
    EXPECT_EQ(inventory.FindCollectTool(kAxe), nullptr);
    EXPECT_EQ(inventory.Find(ItemDragType::Pockets, 0), nullptr);
    EXPECT_EQ(inventory.Find(ItemDragType::Equip, 4), nullptr);
    EXPECT_EQ(inventory.Find(kPocketsUuid, 0), nullptr);
    EXPECT_TRUE(inventory.GetFurnitures().empty());
    // Neither call has a result to check; getting through them without bags is the test.
    inventory.ReduceCollectDurability(kAxe);
    inventory.Clear();
}

TEST_F(InventoryManagerTest, CountsAndLookupsCoverPocketsThenBackpackButNotTheEquipment) {
    LogIn({{0, kWood, 3}, {1, kChest, 1}}, true, {{0, kWood, 4}, {2, kChest, 1}, {1, kAxe, 7}});
    // Wood adds up over both bags, 3 + 4 = 7, but FindProp returns a single stack, the one in the
    // pockets.
    EXPECT_EQ(inventory.GetCount(kWood), 7);
    EXPECT_EQ(inventory.GetCount(kAxe), 7);  // the worn axe is not counted
    EXPECT_EQ(inventory.FindProp(kWood)->count(), 3);
    EXPECT_EQ(inventory.FindProp(kAxe)->count(), 7);
    EXPECT_EQ(inventory.GetFurnitures().size(), 2u);
    EXPECT_EQ(inventory.Find(ItemDragType::Backpack, 0)->count(), 4);
    EXPECT_EQ(inventory.Find(ItemDragType::Equip, 4)->id(), kAxe);
    EXPECT_EQ(inventory.Find(ItemDragType::Box, 0), nullptr);
    EXPECT_EQ(inventory.Find(kBackpackUuid, 2)->id(), kChest);
    EXPECT_EQ(inventory.Find(kEquipsUuid, 4), nullptr);  // equipment is not searched by uuid
}

TEST_F(InventoryManagerTest, CollectToolsAreTakenFromTheEquipmentFirst) {
    LogIn({{0, kAxe, 1}});
    EXPECT_EQ(inventory.FindCollectTool(kAxe)->count(), 10);
    EventRecorder equipRefresh(EventConst::EQUIP_REFRESH_ITEM);
    // The worn axe goes from 10 to 9. Had the pocketed one been used, its count of 1 would have
    // run out and emptied the slot.
    inventory.ReduceCollectDurability(kAxe);
    EXPECT_EQ(inventory.equips()->Find(4)->count(), 9);
    EXPECT_EQ(inventory.pockets()->Find(0)->count(), 1);
    EXPECT_EQ(equipRefresh.count(), 1u);
}

TEST_F(InventoryManagerTest, AToolAtDurabilityOneInThePocketsLeavesItsSlot) {
    LogIn({{2, kStone, 5}, {3, kHat, 1}});
    EventRecorder refresh(EventConst::INVENTORY_REFRESH_ITEM);
    inventory.ReduceCollectDurability(kHat);
    EXPECT_EQ(inventory.pockets()->Find(3), nullptr);
    // The pair is kind 0, the pockets, and slot 3.
    EXPECT_EQ(refresh.Slots(), (std::vector<std::pair<int, int>>{{0, 3}}));
    inventory.ReduceCollectDurability(kBread);  // nobody holds it: nothing
    EXPECT_EQ(refresh.count(), 1u);
}

TEST_F(InventoryManagerTest, ClearLeavesThePlayerWithNothing) {
    LogIn({{0, kWood, 3}}, true, {{0, kStone, 1}});
    EventRecorder equipRefresh(EventConst::EQUIP_REFRESH_ITEM);
    EventRecorder refresh(EventConst::INVENTORY_REFRESH_ITEM);
    inventory.Clear();
    EXPECT_FALSE(inventory.hasBackpack());
    // The pockets bag itself survives the clear with its slots free, unlike the backpack, which is
    // gone.
    EXPECT_TRUE(inventory.hasSlot());
    EXPECT_TRUE(inventory.pockets()->empty());
    EXPECT_EQ(inventory.equips()->Find(4), nullptr);
    EXPECT_EQ(refresh.count(), 0u);       // the pockets empty silently
    EXPECT_EQ(equipRefresh.count(), 8u);  // every equipment slot is announced
}

TEST_F(InventoryManagerTest, ANewBackpackReplacesTheOldBagAndNoneRemovesIt) {
    LogIn({}, true, {{0, kStone, 1}});
    // Taken before the swap, since the manager hands out the new bag afterwards.
    const auto first = inventory.backpack();
    inventory.AddBackpack(Bag(kBackpackUuid + 1, kBackpackBag, {{1, kWood, 2}}));
    EXPECT_EQ(first->capacity(), 0);  // destroyed
    EXPECT_EQ(inventory.backpack()->uuid(), kBackpackUuid + 1);
    inventory.AddBackpack(nullptr);
    EXPECT_FALSE(inventory.hasBackpack());
}

TEST_F(InventoryManagerTest, HasSlotLooksAtTheBackpackAndThePockets) {
    // The four pockets slots are filled, while the backpack has two of its three free. The wood
    // stacks of 1 are far below their countslot of 50, so a free slot is what counts, not room in
    // a stack.
    LogIn({{0, kWood, 1}, {1, kWood, 1}, {2, kWood, 1}, {3, kWood, 1}}, true, {{0, kStone, 1}});
    EXPECT_TRUE(inventory.hasSlot());
    inventory.RemoveBackpack();
    EXPECT_FALSE(inventory.hasSlot());
}

}  // namespace
