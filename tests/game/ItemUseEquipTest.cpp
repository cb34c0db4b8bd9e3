/*
 * Checks using, operating, equipping and taking off items, including the rules for backpacks. Hold
 * logs in with the given bags and places a box with a hat in a scene of the wanted type; the tests
 * then call the item manager and compare bags, requests, events and hunger. Local changes show in
 * the bags before any reply, but trading a worn backpack for another is just requested. A refused
 * operation leaves the bags as they were and sends nothing.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "support/game/ItemTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIInventory.h"

namespace {

using namespace game_test;
using T = ItemDragType;

constexpr int kHair = 0, kMain = 4, kBack = 5, kAssist = 6;

class ItemUseEquipTest : public ItemTest {
protected:
    // Without a backpack argument the player has no backpack bag; an empty Stacks gives an empty
    // one. The scene type matters to Operate, which builds in HomeSelf.
    void Hold(const Stacks& pockets, const Stacks& worn = {},
              const std::optional<Stacks>& backpack = std::nullopt, SceneType scene = SceneType::Normal) {
        LogIn(pockets, worn, backpack);
        EnterScene(scene);
        AddContainer(kBoxUuid, {{0, kHat, 20}});
        items().Clear();
    }
    static int Hunger() { return Account::self()->hungerSystem.value; }
    static bool InventoryOpen() { return UIManager::Instance().layerWindow(UILayer::Main) != nullptr; }
};

TEST_F(ItemUseEquipTest, UsingFoodEatsOneAndFeedsThePlayer) {
    struct Case {
        const char* name;
        int64_t uuid;
        int index;
        T type;
        Stacks pockets, worn;  // afterwards
        bool used;
    };
    // The cases share the bags set in the loop: one bread, two berries and three worn bread.
    // Eating the single bread clears pocket slot 0; eating worn bread leaves two. Berries have no
    // food row and a drawing is no place to eat from, so those cases change nothing.
    const Case cases[] = {
        {"the last bread of a stack",
         kPocketsUuid,
         0,
         T::Pockets,
         {{1, kBerry, 2}},
         {{kAssist, kBread, 3}},
         true},
        {"worn bread in the assist slot",
         kEquipsUuid,
         kAssist,
         T::Equip,
         {{0, kBread, 1}, {1, kBerry, 2}},
         {{kAssist, kBread, 2}},
         true},
        {"food without a food row",
         kPocketsUuid,
         1,
         T::Pockets,
         {{0, kBread, 1}, {1, kBerry, 2}},
         {{kAssist, kBread, 3}},
         false},
        {"from a drawing",
         kPocketsUuid,
         0,
         T::Drawing,
         {{0, kBread, 1}, {1, kBerry, 2}},
         {{kAssist, kBread, 3}},
         false},
        {"an empty slot",
         kPocketsUuid,
         3,
         T::Pockets,
         {{0, kBread, 1}, {1, kBerry, 2}},
         {{kAssist, kBread, 3}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({{0, kBread, 1}, {1, kBerry, 2}}, {{kAssist, kBread, 3}});
        // Sets a known start after the login in Hold: one bread adds 30, so a use ends at 80 and a
        // refusal stays at 50.
        Account::self()->SyncHunger(50);
        EXPECT_EQ(items().Use(c.uuid, c.index, c.type), c.used);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);
        EXPECT_EQ(Contents(kEquipsUuid), c.worn);
        EXPECT_EQ(Hunger(), c.used ? 80 : 50);
        const std::string slot = std::to_string(c.uuid) + "," + std::to_string(c.index);
        EXPECT_EQ(Sent(), c.used ? Requests{"CS_UseItem(" + slot + ")"} : Requests{});
    }
}

TEST_F(ItemUseEquipTest, OperateBuildsAtHomeThenUsesThenEquips) {
    struct Case {
        const char* name;
        SceneType scene;
        int index;  // of the pockets below
        // The return value of Operate, not a sign that something changed: the berries expect true
        // with the bags as before and no request.
        bool result;
        Stacks pockets, worn;  // afterwards
        Requests sent;
        bool build;
    };
    // Slots 0 to 3 hold a structure, food, food without a row and a tool, so the index picks the
    // branch to test. Index 4 points past them and finds nothing.
    const Stacks pockets{{0, kChest, 1}, {1, kBread, 4}, {2, kBerry, 2}, {3, kAxe, 60}};
    const Case cases[] = {
        {"a structure at home", SceneType::HomeSelf, 0, true, pockets, {}, {}, true},
        {"a structure away from home", SceneType::Normal, 0, false, pockets, {}, {}, false},
        {"food",
         SceneType::HomeSelf,
         1,
         true,
         {{0, kChest, 1}, {1, kBread, 3}, {2, kBerry, 2}, {3, kAxe, 60}},
         {},
         {"CS_UseItem(1001,1)"},
         false},
        // Food without a food row falls to equipping, which food never passes.
        {"food without a food row", SceneType::Normal, 2, true, pockets, {}, {}, false},
        {"an axe",
         SceneType::Normal,
         3,
         true,
         {{0, kChest, 1}, {1, kBread, 4}, {2, kBerry, 2}},
         {{kMain, kAxe, 60}},
         {"CS_DragItem(1001,3,3001,4)"},
         false},
        {"an empty slot", SceneType::HomeSelf, 4, false, pockets, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(pockets, {}, std::nullopt, c.scene);
        // The window is opened in each case so that its state afterwards tells whether Operate
        // went on to building, which closes it.
        UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{0, int64_t{0}});
        EventRecorder build(EventConst::HOME_ENTER_BUILD);
        items().Select(kPocketsUuid, c.index, true, T::Pockets);
        EXPECT_EQ(items().SelectCanBuild(), c.build);
        EXPECT_EQ(items().Operate(), c.result);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);
        EXPECT_EQ(Contents(kEquipsUuid), c.worn);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(InventoryOpen(), !c.build);
        ASSERT_EQ(build.count(), c.build ? 1u : 0u);
        if (c.build) {
            EXPECT_EQ(build.calls()[0][0].GetInt(), 1);
            EXPECT_EQ(build.calls()[0][1].GetInt(), 1000101);
            EXPECT_FALSE(items().select());  // the closing window forgot it
        }
        // Cases that do not build leave the window open, so the manager is dropped before the next
        // one.
        UIManager::ClearInstance();
    }
}

TEST_F(ItemUseEquipTest, PuttingOnMovesSwapsOrStacksFoodAndAsksForABackpackByItsSlot) {
    struct Case {
        const char* name;
        // backpack is a plain Stacks and not an optional: each case has a backpack bag, possibly
        // empty, even where no backpack is worn.
        Stacks pockets, worn, backpack;
        int from, to;
        Stacks pocketsAfter, wornAfter;
        Requests sent;
    };
    // Berries stack to 10: of 6 dragged onto 8, 2 move and 4 stay; onto a full 10 none can move
    // and the drag is refused. Two axes trade places, so the pocket gets the one with 60. A
    // backpack for an empty back moves at once, while one for an occupied back leaves both items
    // in place until the reply. Where a backpack is accepted, the request is CS_EquipBackpack with
    // just the source slot.
    const Case cases[] = {
        {"an axe into the empty main hand",
         {{0, kAxe, 60}},
         {},
         {},
         0,
         kMain,
         {},
         {{kMain, kAxe, 60}},
         {"CS_DragItem(1001,0,3001,4)"}},
        {"an axe onto the hat slot", {{0, kAxe, 60}}, {}, {}, 0, kHair, {{0, kAxe, 60}}, {}, {}},
        {"an axe onto a worn axe",
         {{0, kAxe, 40}},
         {{kMain, kAxe, 60}},
         {},
         0,
         kMain,
         {{0, kAxe, 60}},
         {{kMain, kAxe, 40}},
         {"CS_DragItem(1001,0,3001,4)"}},
        {"food onto worn food",
         {{1, kBerry, 6}},
         {{kAssist, kBerry, 8}},
         {},
         1,
         kAssist,
         {{1, kBerry, 4}},
         {{kAssist, kBerry, 10}},
         {"CS_DragItem(1001,1,3001,6)"}},
        {"food onto a full worn stack",
         {{1, kBerry, 6}},
         {{kAssist, kBerry, 10}},
         {},
         1,
         kAssist,
         {{1, kBerry, 6}},
         {{kAssist, kBerry, 10}},
         {}},
        {"a backpack onto the empty back",
         {{2, kBackpackItem, 1}},
         {},
         {},
         2,
         kBack,
         {},
         {{kBack, kBackpackItem, 1}},
         {"CS_EquipBackpack(1001,2)"}},
        {"a backpack onto a worn one holding an item",
         {{2, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         {{0, kWood, 1}},
         2,
         kBack,
         {{2, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         {}},
        {"a backpack onto a worn empty one",
         {{2, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         {},
         2,
         kBack,
         {{2, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         {"CS_EquipBackpack(1001,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.pockets, c.worn, c.backpack);
        EventRecorder event(EventConst::INVENTORY_EQUIP_BACKPACK);
        EXPECT_EQ(items().Dragin(kPocketsUuid, c.from, T::Pockets, kEquipsUuid, c.to, T::Equip),
                  !c.sent.empty());
        EXPECT_EQ(Contents(kPocketsUuid), c.pocketsAfter);
        EXPECT_EQ(Contents(kEquipsUuid), c.wornAfter);
        EXPECT_EQ(Contents(kBackpackUuid), c.backpack);  // its bag comes with the reply
        EXPECT_EQ(event.count(), 0u);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(ItemUseEquipTest, TakingOffNeedsARoomyTargetAndAnEmptyBackpack) {
    struct Case {
        const char* name;
        Stacks pockets, worn;
        std::optional<Stacks> backpack;
        int from, to;
        T toType;
        Stacks pocketsAfter, wornAfter;
        bool backpackAfter;
        Requests sent;
    };
    // Stands for an empty backpack bag; a bare {} in the optional field would mean no bag at all.
    const Stacks pack{};
    // A swap needs both items to fit: the hat cannot trade with shoes, which would land on the hat
    // slot, but two hats trade 30 for 10. A backpack comes off into a free pocket slot when its
    // bag is empty, and cannot go into its own grid. Dragged onto a pocketed backpack, it becomes
    // a CS_EquipBackpack request for slot 3, with items and bag left as they are.
    const Case cases[] = {
        {"a hat into an empty slot",
         {},
         {{kHair, kHat, 30}},
         std::nullopt,
         kHair,
         2,
         T::Pockets,
         {{2, kHat, 30}},
         {},
         false,
         {"CS_DragItem(3001,0,1001,2)"}},
        {"a hat onto shoes",
         {{2, kShoes, 30}},
         {{kHair, kHat, 30}},
         std::nullopt,
         kHair,
         2,
         T::Pockets,
         {{2, kShoes, 30}},
         {{kHair, kHat, 30}},
         false,
         {}},
        {"a hat onto another hat",
         {{2, kHat, 10}},
         {{kHair, kHat, 30}},
         std::nullopt,
         kHair,
         2,
         T::Pockets,
         {{2, kHat, 30}},
         {{kHair, kHat, 10}},
         false,
         {"CS_DragItem(3001,0,1001,2)"}},
        {"an empty slot", {}, {}, std::nullopt, kHair, 2, T::Pockets, {}, {}, false, {}},
        {"an empty backpack into the pockets",
         {},
         {{kBack, kBackpackItem, 1}},
         pack,
         kBack,
         1,
         T::Pockets,
         {{1, kBackpackItem, 1}},
         {},
         false,
         {"CS_DragItem(3001,5,1001,1)"}},
        {"a backpack holding an item",
         {},
         {{kBack, kBackpackItem, 1}},
         Stacks{{0, kWood, 1}},
         kBack,
         1,
         T::Pockets,
         {},
         {{kBack, kBackpackItem, 1}},
         true,
         {}},
        {"a backpack onto its own grid",
         {},
         {{kBack, kBackpackItem, 1}},
         pack,
         kBack,
         1,
         T::Backpack,
         {},
         {{kBack, kBackpackItem, 1}},
         true,
         {}},
        {"a backpack onto a pocketed one",
         {{3, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         pack,
         kBack,
         3,
         T::Pockets,
         {{3, kBackpackItem, 1}},
         {{kBack, kBackpackItem, 1}},
         true,
         {"CS_EquipBackpack(1001,3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.pockets, c.worn, c.backpack);
        EventRecorder event(EventConst::INVENTORY_EQUIP_BACKPACK);
        const int64_t toUuid = c.toType == T::Backpack ? kBackpackUuid : kPocketsUuid;
        EXPECT_EQ(items().Dragin(kEquipsUuid, c.from, T::Equip, toUuid, c.to, c.toType), !c.sent.empty());
        EXPECT_EQ(Contents(kPocketsUuid), c.pocketsAfter);
        EXPECT_EQ(Contents(kEquipsUuid), c.wornAfter);
        EXPECT_EQ(InventoryManager::Instance().hasBackpack(), c.backpackAfter);
        // One event is expected where a drag from the back slot sent a request, also in the row
        // where the bag stays. Dragging the other way, from the pockets, raises none in the test
        // above.
        const bool backpackMoved = !c.sent.empty() && c.from == kBack;
        EXPECT_EQ(event.count(), backpackMoved ? 1u : 0u);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(ItemUseEquipTest, WornItemsMoveBetweenSlotsTheyFit) {
    struct Case {
        const char* name;
        Stacks worn;
        int from, to;
        Stacks after;
    };
    // An axe fits both hands, bread just the assist slot and a hat just the hat slot. In a trade
    // both items must fit their new places, as the axe and the weapon do. A drag onto the same
    // slot counts as refused.
    const Case cases[] = {
        {"a tool from assist to the main hand", {{kAssist, kAxe, 60}}, kAssist, kMain, {{kMain, kAxe, 60}}},
        {"a tool and a weapon trade hands",
         {{kMain, kCapitalWeapon, 40}, {kAssist, kAxe, 60}},
         kAssist,
         kMain,
         {{kMain, kAxe, 60}, {kAssist, kCapitalWeapon, 40}}},
        {"food into the main hand", {{kAssist, kBread, 3}}, kAssist, kMain, {{kAssist, kBread, 3}}},
        {"a hat into the main hand", {{kHair, kHat, 30}}, kHair, kMain, {{kHair, kHat, 30}}},
        {"a hat onto itself", {{kHair, kHat, 30}}, kHair, kHair, {{kHair, kHat, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({}, c.worn);
        // Derived from the table: equal lists mean a refused drag, which must return false and
        // send nothing.
        const bool moved = c.after != c.worn;
        EXPECT_EQ(items().Dragin(kEquipsUuid, c.from, T::Equip, kEquipsUuid, c.to, T::Equip), moved);
        EXPECT_EQ(Contents(kEquipsUuid), c.after);
        const std::string drag =
            "CS_DragItem(3001," + std::to_string(c.from) + ",3001," + std::to_string(c.to) + ")";
        EXPECT_EQ(Sent(), moved ? Requests{drag} : Requests{});
    }
}

TEST_F(ItemUseEquipTest, EquipPutsTheSelectionOnItsHomeSlotAndTakeAllOnlyAsks) {
    Hold({{0, kHat, 30}, {1, kBread, 2}});
    items().Select(kPocketsUuid, 1, true, T::Pockets);
    // Bread may be equipped, since it fits the assist slot, yet Equip fails, because it needs a
    // home slot and not merely one that fits.
    EXPECT_TRUE(items().SelectCanEquip());
    EXPECT_FALSE(items().Equip());  // food has no home slot
    items().Select(kBoxUuid, 0, true, T::Box);
    EXPECT_TRUE(items().Equip());
    EXPECT_EQ(Contents(kEquipsUuid), (Stacks{{kHair, kHat, 20}}));
    // One request in all, so the failed bread sent nothing. Sent gives what came since its last
    // call, which is why the next check lists just the take-all.
    EXPECT_EQ(Sent(), Requests{"CS_DragItem(9001,0,3001,0)"});

    items().TakeAll();  // nothing open
    items().Interact(kBoxUuid, T::Box);
    items().TakeAll();
    // The box is empty because Equip took the hat, not because of TakeAll. The request goes out
    // for an empty box as well and names the container given to Interact; the TakeAll before that
    // sent nothing.
    EXPECT_EQ(Contents(kBoxUuid), Stacks{});
    EXPECT_EQ(Sent(), Requests{"CS_TakeAll(9001)"});
}

}  // namespace
