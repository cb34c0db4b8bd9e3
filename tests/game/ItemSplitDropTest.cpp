/*
 * Checks splitting and dropping the selected stack: what changes at once in the bags, which
 * request goes out, and when nothing may happen. Hold sets up a whole state from a Bags value and
 * ExpectBags compares a whole state, so a stack that turns up in the wrong bag is caught.
 * ExpectDone takes the successful cases of either operation through Hold, Select, the permission
 * test and the act. Refused cases have their own loops and expect unchanged bags and no request.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "support/game/ItemTestSupport.h"

namespace {

using namespace game_test;
using T = ItemDragType;

class ItemSplitDropTest : public ItemTest {
protected:
    struct Bags {
        Stacks pockets{};
        // No value means no backpack bag at all; Stacks{} means an empty one. Dropping a worn
        // backpack fails with the first and succeeds with the second.
        std::optional<Stacks> backpack{};
        Stacks box{};
        Stacks worn{};
    };
    void Hold(const Bags& bags) {
        // LogIn takes the worn items before the backpack, unlike the order of the fields in Bags.
        LogIn(bags.pockets, bags.worn, bags.backpack);
        EnterScene();
        AddContainer(kBoxUuid, bags.box);
        // Clears any selection left by the case before; the test that drops without a selection
        // relies on it.
        items().Clear();
    }
    void ExpectBags(const Bags& bags) {
        EXPECT_EQ(Contents(kPocketsUuid), bags.pockets);
        EXPECT_EQ(InventoryManager::Instance().hasBackpack(), bags.backpack.has_value());
        if (bags.backpack) {
            EXPECT_EQ(Contents(kBackpackUuid), *bags.backpack);
        }
        EXPECT_EQ(Contents(kBoxUuid), bags.box);
        EXPECT_EQ(Contents(kEquipsUuid), bags.worn);
    }

    // An operation on the selected slot, which succeeds, changes the bags and sends one request naming it.
    struct Done {
        const char* name;
        Bags before;
        int64_t uuid;
        int index;
        T type;
        Bags after;
    };
    // can and act are member pointers, so split and drop share this loop. The expected text is
    // built from the selection: slot 1 of bag 1001 with CS_SplitItem gives "CS_SplitItem(1001,1)".
    void ExpectDone(const std::vector<Done>& cases, bool (ItemManager::*can)() const,
                    bool (ItemManager::*act)(), const std::string& request) {
        for (const Done& c : cases) {
            SCOPED_TRACE(c.name);
            Hold(c.before);
            EventRecorder backpack(EventConst::INVENTORY_EQUIP_BACKPACK);
            items().Select(c.uuid, c.index, true, c.type);
            // Asked before acting, because the act changes the stack that is being judged.
            EXPECT_TRUE((items().*can)());
            EXPECT_TRUE((items().*act)());
            ExpectBags(c.after);
            EXPECT_EQ(backpack.count(), 0u);
            EXPECT_EQ(Sent(),
                      Requests{request + "(" + std::to_string(c.uuid) + "," + std::to_string(c.index) + ")"});
        }
    }
};

// All four pocket slots are taken, and slot 0 holds a stack that could be split.
const Stacks kFullPockets{{0, kWood, 5}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}};

// The moved part is the count halved and rounded down: of 5, 2 go and 3 stay; of 9, 4 go and 5
// stay. The free slot is searched from index 0 in the same bag, so it can lie before the source.
// Pockets and backpack take each other's overflow: with four full pocket slots, the 2 wood land in
// backpack slot 1.
TEST_F(ItemSplitDropTest, ASplitKeepsTheLargerHalfAndPutsTheOtherInTheFirstEmptySlot) {
    ExpectDone(
        {
            {"five in the pockets",
             {{{1, kWood, 5}}},
             kPocketsUuid,
             1,
             T::Pockets,
             {{{0, kWood, 2}, {1, kWood, 3}}}},
            {"two", {{{0, kWood, 2}}}, kPocketsUuid, 0, T::Pockets, {{{0, kWood, 1}, {1, kWood, 1}}}},
            {"food", {{{0, kBread, 9}}}, kPocketsUuid, 0, T::Pockets, {{{0, kBread, 5}, {1, kBread, 4}}}},
            {"full pockets spill into the backpack",
             {kFullPockets, Stacks{{0, kStone, 1}}},
             kPocketsUuid,
             0,
             T::Pockets,
             {{{0, kWood, 3}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}},
              Stacks{{0, kStone, 1}, {1, kWood, 2}}}},
            {"a full backpack spills into the pockets",
             {{{0, kStone, 1}}, Stacks{{0, kWood, 5}, {1, kStone, 1}, {2, kStone, 1}}},
             kBackpackUuid,
             0,
             T::Backpack,
             {{{0, kStone, 1}, {1, kWood, 2}}, Stacks{{0, kWood, 3}, {1, kStone, 1}, {2, kStone, 1}}}},
            {"inside a box",
             {{}, std::nullopt, {{4, kWood, 7}}},
             kBoxUuid,
             4,
             T::Box,
             {{}, std::nullopt, {{0, kWood, 3}, {4, kWood, 4}}}},
        },
        &ItemManager::SelectCanSplit, &ItemManager::Split, "CS_SplitItem");
}

TEST_F(ItemSplitDropTest, ASplitWithoutRoomOrOfAnUnsplittableStackIsRefused) {
    struct Case {
        const char* name;
        Bags bags;
        int64_t uuid;
        int index;
        T type;
    };
    // All six box slots are taken. The empty pockets do not help, since a split in a box stays
    // inside that box.
    const Stacks fullBox{{0, kWood, 4},  {1, kStone, 1}, {2, kStone, 1},
                         {3, kStone, 1}, {4, kStone, 1}, {5, kStone, 1}};
    const Case cases[] = {
        {"a stack of one", {{{0, kWood, 1}}}, kPocketsUuid, 0, T::Pockets},
        {"equipment", {{{0, kAxe, 60}}}, kPocketsUuid, 0, T::Pockets},
        {"a structure", {{{0, kChest, 2}}}, kPocketsUuid, 0, T::Pockets},
        {"full pockets without a backpack", {kFullPockets}, kPocketsUuid, 0, T::Pockets},
        {"a full box while the pockets have room", {{}, std::nullopt, fullBox}, kBoxUuid, 0, T::Box},
        {"worn food", {{}, std::nullopt, {}, {{6, kBread, 4}}}, kEquipsUuid, 6, T::Equip},
        {"an empty slot", {{{0, kWood, 4}}}, kPocketsUuid, 2, T::Pockets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.bags);
        items().Select(c.uuid, c.index, true, c.type);
        EXPECT_FALSE(items().SelectCanSplit());
        EXPECT_FALSE(items().Split());
        ExpectBags(c.bags);
        EXPECT_EQ(Sent(), Requests{});
    }
    // Slot 0 holds four wood from the last case and could be split; passing false leaves nothing
    // selected.
    items().Select(kPocketsUuid, 0, false, T::Pockets);
    EXPECT_FALSE(items().Split());
}

TEST_F(ItemSplitDropTest, ADropEmptiesTheSelectedSlotFirst) {
    ExpectDone(
        {
            {"a pockets stack",
             {{{0, kWood, 5}, {1, kStone, 2}}},
             kPocketsUuid,
             1,
             T::Pockets,
             {{{0, kWood, 5}}}},
            {"a box stack", {{}, std::nullopt, {{3, kWood, 5}}}, kBoxUuid, 3, T::Box, {}},
            {"a worn hat", {{}, std::nullopt, {}, {{0, kHat, 30}}}, kEquipsUuid, 0, T::Equip, {}},
        },
        &ItemManager::SelectCanDrop, &ItemManager::Drop, "CS_DropItem");
}

TEST_F(ItemSplitDropTest, TheWornBackpackIsDroppedOnlyEmptyAndTakesItsBagAlong) {
    struct Case {
        const char* name;
        std::optional<Stacks> backpack;
        bool dropped;
        const char* log;
    };
    const Case cases[] = {
        {"holding an item", Stacks{{2, kWood, 1}}, false, "backpack has something in it"},
        {"without its bag", std::nullopt, false,
         "backpack data is null, please ensure logined player data with backpack data."},
        {"empty", Stacks{}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backpack item sits in worn slot 5 and its contents in a bag of their own, so a case
        // can give the one without the other.
        Hold({{}, c.backpack, {}, {{5, kBackpackItem, 1}}});
        EventRecorder event(EventConst::INVENTORY_EQUIP_BACKPACK);
        items().Select(kEquipsUuid, 5, true, T::Equip);
        engine::Log::Capture log;
        EXPECT_EQ(items().Drop(), c.dropped);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
        EXPECT_EQ(Contents(kEquipsUuid), c.dropped ? Stacks{} : (Stacks{{5, kBackpackItem, 1}}));
        // The bag goes with the item at once: it remains just where it existed and the drop was
        // refused.
        EXPECT_EQ(InventoryManager::Instance().hasBackpack(), c.backpack && !c.dropped);
        EXPECT_EQ(event.count(), c.dropped ? 1u : 0u);
        EXPECT_EQ(Sent(), c.dropped ? Requests{"CS_DropItem(3001,5)"} : Requests{});
    }
}

TEST_F(ItemSplitDropTest, NothingIsDroppedFromADrawingOrWithoutASelection) {
    Hold({{{0, kWood, 5}}});
    EXPECT_FALSE(items().Drop());
    // The same bag and slot hold a stack that could be dropped, but the drawing type rules it out.
    items().Select(kPocketsUuid, 0, true, T::Drawing);
    EXPECT_FALSE(items().SelectCanDrop());
    EXPECT_FALSE(items().Drop());
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 5}}));
    EXPECT_EQ(Sent(), Requests{});
}

}  // namespace
