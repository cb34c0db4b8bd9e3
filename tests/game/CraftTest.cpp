/*
 * Follows crafting and building from the materials in the pockets and backpack to the changed
 * slots, the events, the tip and the requests the server receives. Hold sets both bags directly,
 * without a login. A craft checks materials and then room before it spends anything, takes from
 * the pockets first, places the product and announces the craft last. Building draws on materials
 * in the same order but places no product.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PropVO.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using Stacks = std::vector<std::tuple<int, int, int>>;

// Blueprints of the test tables.
constexpr int kChestPrint = 1;     // chest from 3 wood
constexpr int kAxePrint = 2;       // axe from 2 wood and 1 stone
constexpr int kBackpackPrint = 3;  // backpack from 1 wood
constexpr int kBreadPrint = 4;     // bread from nothing (no materials key)
constexpr int kNoRowPrint = 5;     // a product without an item row, from 1 wood
constexpr int kRagPrint = 6;       // rag (durability 0) from 1 stone

class CraftTest : public GameNetTest {
protected:
    // Leaving out the backpack means the player has none, while empty Stacks gives a backpack with
    // free slots. Filling the bags this way raises no refresh events, so the recorders start with
    // the craft itself.
    void Hold(const Stacks& pockets, const std::optional<Stacks>& backpack = std::nullopt) {
        InventoryManager::Instance().Init(Bag(kPocketsUuid, kPocketsBag, pockets),
                                          backpack ? Bag(kBackpackUuid, kBackpackBag, *backpack) : nullptr);
    }
    std::shared_ptr<PropVO> Pocket(int index) { return InventoryManager::Instance().pockets()->Find(index); }
    std::shared_ptr<PropVO> Pack(int index) { return InventoryManager::Instance().backpack()->Find(index); }
    static bool TipShown() { return LastFloatTip() == std::optional<std::string>("Your pack is full"); }
    // The crafts the server received, after one more successful craft to mark the end of the run.
    std::vector<int> SentCrafts() {
        // Bread needs no materials, so with emptied bags this craft succeeds whatever the test
        // left behind. Requests of one frame share a post, so once a craft has arrived, those sent
        // before it in that frame have too. Call it after the slot and event checks, because it
        // replaces the bags and raises events of its own.
        Hold({});
        EXPECT_TRUE(ItemManager::Instance().Craft(kBreadPrint));
        EXPECT_TRUE(StepUntil([&] { return !server.Requests<proto::Message::CS_CraftItem>().empty(); }));
        std::vector<int> ids;
        for (const auto& request : server.Requests<proto::Message::CS_CraftItem>())
            ids.push_back(request.id());
        return ids;
    }
    ItemManager& items = ItemManager::Instance();
    EventRecorder refresh{EventConst::INVENTORY_REFRESH_ITEM};
    EventRecorder crafted{EventConst::BLUEPRINTS_CRAFT};
};

TEST_F(CraftTest, MaterialsComeFromThePocketsFirstAndTheProductTakesTheFreedSlot) {
    // The chest needs 3 wood: slot 0 gives its 2 and empties, and the backpack gives 1 and keeps
    // 1. The pockets were full, so the slot just freed is the one the chest gets.
    Hold({{0, kWood, 2}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}}, Stacks{{0, kWood, 2}});
    EXPECT_TRUE(items.Craft(kChestPrint));
    EXPECT_EQ(Pocket(0)->id(), kChest);
    EXPECT_EQ(Pocket(0)->count(), 1);
    EXPECT_EQ(Pocket(0)->uuid(), 0);
    EXPECT_EQ(Pack(0)->count(), 1);
    // Pockets stack emptied, backpack stack rewritten, product placed; then the craft is announced.
    const std::vector<std::pair<int, int>> slots{{0, 0}, {2, 0}, {0, 0}};
    EXPECT_EQ(refresh.Slots(), slots);
    EXPECT_EQ(crafted.count(), 1u);
    EXPECT_EQ(SentCrafts(), (std::vector<int>{kChestPrint, kBreadPrint}));
}

TEST_F(CraftTest, TooFewMaterialsRefuseSilently) {
    Hold({{0, kWood, 2}}, Stacks{});
    EXPECT_FALSE(items.Craft(kChestPrint));
    // 2 wood would be enough for the axe; the missing stone refuses it.
    EXPECT_FALSE(items.Craft(kAxePrint));
    {
        engine::Log::Capture log;
        EXPECT_FALSE(items.Craft(999));  // no blueprint row
    }
    EXPECT_EQ(Pocket(0)->count(), 2);
    // The tip is for a lack of room, not for a lack of materials.
    EXPECT_FALSE(LastFloatTip());
    EXPECT_EQ(refresh.count(), 0u);
    EXPECT_EQ(crafted.count(), 0u);
    EXPECT_EQ(SentCrafts(), std::vector<int>{kBreadPrint});
}

TEST_F(CraftTest, WithEverySlotFullOnlyAPocketsStackThatEmptiesMakesRoom) {
    struct Case {
        const char* name;
        Stacks pockets;
        Stacks backpack;
        bool crafts;
    };
    // The 4 pockets slots and 3 backpack slots are taken, and the chest needs 3 wood. A stack of 5
    // keeps 2 and its slot, while a stack of 3 leaves slot 1 to the chest. A backpack stack of 3
    // would empty as well, but that does not count as room.
    const Case cases[] = {
        {"stack larger than the need",
         {{0, kWood, 5}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}},
         {{0, kStone, 1}, {1, kStone, 1}, {2, kStone, 1}},
         false},
        {"stack exactly the need",
         {{0, kStone, 1}, {1, kWood, 3}, {2, kStone, 1}, {3, kStone, 1}},
         {{0, kStone, 1}, {1, kStone, 1}, {2, kStone, 1}},
         true},
        {"material only in the backpack",
         {{0, kStone, 1}, {1, kStone, 1}, {2, kStone, 1}, {3, kStone, 1}},
         {{0, kWood, 3}, {1, kStone, 1}, {2, kStone, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.pockets, c.backpack);
        // A tip left over from an earlier case would make TipShown true for the one that crafts.
        ForgetFloatTips();
        EXPECT_EQ(items.Craft(kChestPrint), c.crafts);
        EXPECT_EQ(TipShown(), !c.crafts);
        if (c.crafts) {
            EXPECT_EQ(Pocket(1)->id(), kChest);
        } else {
            // Of the refused cases, the one whose name begins with s holds 5 wood and the other 3.
            // The exact stack also begins with s but takes the branch above.
            EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), c.name[0] == 's' ? 5 : 3);  // untouched
        }
    }
}

TEST_F(CraftTest, MaterialsAreNeverSpentWithoutPlacingTheProduct) {
    // Room through the second wood stack, but the first, larger stack is the one taken: no slot frees up.
    Hold({{0, kWood, 5}, {1, kWood, 2}, {2, kStone, 1}, {3, kStone, 1}},
         Stacks{{0, kStone, 1}, {1, kStone, 1}, {2, kStone, 1}});
    // Slot 0 would go from 5 to 2 and stay occupied, so the craft is refused before anything is
    // taken.
    EXPECT_FALSE(items.Craft(kChestPrint));
    EXPECT_TRUE(TipShown());
    // A product without an item row.
    engine::Log::Capture log;
    EXPECT_FALSE(items.Craft(kNoRowPrint));
    EXPECT_EQ(Pocket(0)->count(), 5);
    EXPECT_EQ(Pocket(1)->count(), 2);
    EXPECT_EQ(refresh.count(), 0u);
    EXPECT_EQ(crafted.count(), 0u);
    EXPECT_EQ(SentCrafts(), std::vector<int>{kBreadPrint});
}

TEST_F(CraftTest, AProductStartsWithItsDurabilityOrOne) {
    struct Case {
        int blueprint;
        int product;
        int count;
    };
    // The count of a new product carries its durability, 60 for the axe. The rag's durability of 0
    // must become 1, because a count of 0 would mean an empty slot.
    const Case cases[] = {{kAxePrint, kAxe, 60},
                          {kBackpackPrint, kBackpackItem, 1},
                          {kBreadPrint, kBread, 1},
                          {kRagPrint, kRag, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blueprint);
        // 9 of each is more than any of these recipes takes, so slots 0 and 1 stay occupied and
        // the product lands in slot 2.
        Hold({{0, kWood, 9}, {1, kStone, 9}});
        ASSERT_TRUE(items.Craft(c.blueprint));
        EXPECT_EQ(Pocket(2)->id(), c.product);
        EXPECT_EQ(Pocket(2)->count(), c.count);
    }
    EXPECT_EQ(Pocket(0)->count(), 9);  // bread takes nothing
}

TEST_F(CraftTest, BeforeTheFirstLoginNothingIsCrafted) {
    // Materials are checked before room: the chest fails on wood without a tip, while bread needs
    // nothing, gets as far as the room check and shows it.
    EXPECT_FALSE(items.Craft(kChestPrint));
    EXPECT_FALSE(LastFloatTip());
    EXPECT_FALSE(items.Craft(kBreadPrint));  // no room anywhere
    EXPECT_TRUE(TipShown());
}

TEST_F(CraftTest, StructureMaterialRules) {
    Hold({{0, kWood, 4}, {1, kStone, 3}});
    // The result is the id of the first material that is short, or -1 when none is.
    EXPECT_EQ(items.GetFailBuildMaterialID(2000011), -1);
    EXPECT_TRUE(items.CanBuild(2000011));
    EXPECT_EQ(items.GetFailBuildMaterialID(2000041), kStone);  // first short in list order
    EXPECT_FALSE(items.CanBuild(2000041));
    EXPECT_TRUE(items.CanBuild(2000031));  // no materials key: nothing needed
    engine::Log::Capture log;
    // An id without a row also gives -1, so this result alone does not mean that the structure can
    // be built; CanBuild answers that.
    EXPECT_EQ(items.GetFailBuildMaterialID(123), -1);
    EXPECT_FALSE(items.CanBuild(123));  // no row: not buildable

    // Only 3 stone are held, one short of the next level.
    EXPECT_FALSE(items.CanBuildUpgrade(2000011));  // next level needs 4 stone
    EXPECT_FALSE(items.CanBuildUpgrade(2000012));  // nextId 0
    EXPECT_FALSE(items.CanBuildUpgrade(2000021));  // nextId is itself
    EXPECT_FALSE(items.CanBuildUpgrade(1000101));  // furniture
    EXPECT_FALSE(items.CanBuildUpgrade(123));
    EXPECT_TRUE(items.CanBuildUpgrade(2000031));
}

TEST_F(CraftTest, BuildingTakesMaterialsFromPocketsThenBackpack) {
    Hold({{0, kWood, 3}, {1, kStone, 2}}, Stacks{{0, kWood, 5}, {1, kStone, 3}});
    EventRecorder buildUi(EventConst::BUILD_REFRESH_UI);
    // Costs 4 wood: the pockets give their 3 and empty the slot, the backpack gives 1 of its 5 and
    // keeps 4.
    items.Build(2000011);
    EXPECT_EQ(Pocket(0), nullptr);
    EXPECT_EQ(Pack(0)->count(), 4);
    EXPECT_EQ(buildUi.count(), 1u);

    items.BuildUpgrade(2000011);  // 4 stone for the next level: 2 + 2
    EXPECT_EQ(Pocket(1), nullptr);
    EXPECT_EQ(Pack(1)->count(), 1);
    // Still the 1 from Build: an upgrade spends materials without raising this event.
    EXPECT_EQ(buildUi.count(), 1u);

    items.BuildUpgrade(2000011);  // not enough stone now: nothing
    EXPECT_EQ(Pack(1)->count(), 1);
    engine::Log::Capture log;
    items.Build(123);
    EXPECT_EQ(buildUi.count(), 1u);
}

}  // namespace
