/*
 * Covers the drag rules from the routing table up to ItemManager, which applies a drop to the
 * local bags and sends the matching request. ItemDragTable::Route maps two container kinds to an
 * operation; Dragin carries out a drop or refuses it, and DoubleClick chooses a target by itself.
 * Tests log in with known stacks, then compare whole bags through Contents and outgoing messages
 * through Sent. A stack is written as slot, item id and count. The recorded drag source outlives
 * both a drop and Clear, while Clear ends the selection and the open container.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/ItemDragTable.h"
#include "support/game/ItemTestSupport.h"

namespace {

using namespace game_test;
using Op = ItemDragTable::Operation;
using T = ItemDragType;

constexpr int64_t kHomeBoxUuid = 9003;

// Order matters in a pair: pockets to equipment puts an item on, equipment to backpack takes it
// off. Two boxes or two home boxes share the common drag, yet a box and a home box refuse each
// other in both directions.
TEST(ItemDragTableTest, RoutesByTheKindsOfBothContainers) {
    struct Case {
        T from, to;
        Op op;
    };
    // The last two rows cast the raw numbers 8 and -2 to a kind, and Route has to answer Refuse
    // for such values as well.
    const Case cases[] = {
        {T::Pockets, T::Pockets, Op::CommonDrag},
        {T::Backpack, T::HomeBox, Op::CommonDrag},
        {T::Pockets, T::Equip, Op::AddEquip},
        {T::Gear, T::Equip, Op::AddEquip},
        {T::Pockets, T::Produce, Op::ProduceAddProp},
        {T::Backpack, T::Gear, Op::DragInGear},
        {T::Equip, T::Backpack, Op::RemoveEquip},
        {T::Equip, T::Equip, Op::ChangeEquip},
        {T::Produce, T::Pockets, Op::ProduceRemoveProp},
        {T::Produce, T::Produce, Op::ProduceChangeProp},
        {T::Box, T::Box, Op::CommonDrag},
        {T::HomeBox, T::HomeBox, Op::CommonDrag},
        {T::Gear, T::Gear, Op::CommonDrag},
        // Refused pairs.
        {T::Box, T::HomeBox, Op::Refuse},
        {T::HomeBox, T::Box, Op::Refuse},
        {T::Equip, T::Box, Op::Refuse},
        {T::Produce, T::Equip, Op::Refuse},
        {T::Gear, T::Box, Op::Refuse},
        {T::Pockets, T::Drawing, Op::Refuse},
        {T::Drawing, T::Pockets, Op::Refuse},
        {T::Unknow, T::Pockets, Op::Refuse},
        {T::Pockets, T::Unknow, Op::Refuse},
        {static_cast<T>(8), T::Pockets, Op::Refuse},
        {T::Pockets, static_cast<T>(-2), Op::Refuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to));
        EXPECT_EQ(ItemDragTable::Route(c.from, c.to), c.op);
    }
}

class ItemDragTest : public ItemTest {};

TEST_F(ItemDragTest, TheSelectionAndTheOpenContainerEndWithClearButTheDragSourceStays) {
    LogIn({{0, kWood, 5}});
    EventRecorder selected(EventConst::ITEM_SELECT);
    items().Select(kPocketsUuid, 0, true, T::Pockets);
    items().BeginDrag(kPocketsUuid, 0, T::Pockets);
    items().Interact(kBoxUuid, T::Box);
    ASSERT_TRUE(items().select());
    EXPECT_EQ(items().select()->uuid, kPocketsUuid);
    EXPECT_EQ(items().interact()->type, T::Box);
    // The false flag ends the selection. The event carries no arguments in either case, so a
    // listener has to read the state back from select().
    items().Select(kPocketsUuid, 0, false, T::Pockets);
    EXPECT_FALSE(items().select());
    ASSERT_EQ(selected.count(), 2u);
    EXPECT_TRUE(selected.calls()[0].empty());
    EXPECT_TRUE(selected.calls()[1].empty());

    items().Select(kPocketsUuid, 0, true, T::Pockets);
    items().Clear();
    EXPECT_FALSE(items().select());
    EXPECT_FALSE(items().interact());
    EXPECT_TRUE(items().drag());

    EXPECT_EQ(items().Find(kPocketsUuid, 0)->count(), 5);
    engine::Log::Capture log;
    EXPECT_EQ(items().Find(12345, 0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not find bag that uuid:12345"));
}

TEST_F(ItemDragTest, AStackMovesMergesUpToItsCountslotOrSwaps) {
    struct Case {
        const char* name;
        Stacks pockets;  // dragged from slot 0 onto slot 1
        Stacks after;
        // Expected both as the return value of Dragin and as whether a request goes out.
        bool sent;
    };
    // Planks stack to 10 here. With 7 dragged onto 8 the target has room for 2, leaving 5 behind;
    // 2 onto 8 fits exactly and the source slot empties. A target holding 12 has no room at all,
    // and must not give its surplus back. Axes of the same id swap instead of merging, because
    // adding 40 and 60 would add up two durabilities.
    const Case cases[] = {
        {"move", {{0, kPlank, 7}}, {{1, kPlank, 7}}, true},
        {"merge with a rest", {{0, kPlank, 7}, {1, kPlank, 8}}, {{0, kPlank, 5}, {1, kPlank, 10}}, true},
        {"merge all", {{0, kPlank, 2}, {1, kPlank, 8}}, {{1, kPlank, 10}}, true},
        {"onto a full stack", {{0, kPlank, 3}, {1, kPlank, 10}}, {{0, kPlank, 3}, {1, kPlank, 10}}, false},
        {"onto a stack above its countslot",
         {{0, kPlank, 3}, {1, kPlank, 12}},
         {{0, kPlank, 3}, {1, kPlank, 12}},
         false},
        {"different ids swap", {{0, kWood, 4}, {1, kStone, 9}}, {{0, kStone, 9}, {1, kWood, 4}}, true},
        // A durable item's count is its durability.
        {"durable equipment swaps", {{0, kAxe, 40}, {1, kAxe, 60}}, {{0, kAxe, 60}, {1, kAxe, 40}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.pockets);
        EXPECT_EQ(items().Dragin(kPocketsUuid, 0, T::Pockets, kPocketsUuid, 1, T::Pockets), c.sent);
        EXPECT_EQ(Contents(kPocketsUuid), c.after);
        // Move, merge and swap send the same message, source slot then target slot; it does not
        // say which of the three took place.
        EXPECT_EQ(Sent(), c.sent ? Requests{"CS_DragItem(1001,0,1001,1)"} : Requests{});
    }
}

TEST_F(ItemDragTest, AMergeRewritesTheTargetFirstAndSharesTheRecords) {
    LogIn({{0, kPlank, 7}, {1, kPlank, 8}});
    // The record is taken before the merge so the same object can be compared after it: the merge
    // must write the new count into that record, not put another in its place.
    const auto targetRecord = InventoryManager::Instance().pockets()->Find(1)->proto();
    EventRecorder refresh(EventConst::INVENTORY_REFRESH_ITEM);
    ASSERT_TRUE(items().Dragin(kPocketsUuid, 0, T::Pockets, kPocketsUuid, 1, T::Pockets));
    // Kind 0 is the pockets: slot 1, the target, is announced before slot 0, the source.
    EXPECT_EQ(refresh.Slots(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}}));
    EXPECT_EQ(InventoryManager::Instance().pockets()->Find(1)->proto(), targetRecord);
    EXPECT_EQ(targetRecord->count(), 10);
}

TEST_F(ItemDragTest, RefusedDragsChangeAndSendNothing) {
    EnterScene();
    struct Case {
        const char* name;
        int64_t fromUuid;
        int fromIndex;
        T fromType;
        int64_t toUuid;
        int toIndex;
        T toType;
    };
    // Pockets slots run from 0 to 3, so 4 and -1 lie just outside. Several rows have a valid
    // source and a missing target bag; there the item must still be in its old place, which fails
    // if the source is emptied before the target is checked.
    const Case cases[] = {
        {"onto the backpack grid without a backpack", kPocketsUuid, 0, T::Pockets, kBackpackUuid, 0,
         T::Backpack},
        {"onto a bag nobody has", kPocketsUuid, 0, T::Pockets, 12345, 0, T::Pockets},
        {"past the last slot", kPocketsUuid, 0, T::Pockets, kPocketsUuid, 4, T::Pockets},
        {"before the first slot", kPocketsUuid, 0, T::Pockets, kPocketsUuid, -1, T::Pockets},
        {"from an empty slot", kPocketsUuid, 3, T::Pockets, kPocketsUuid, 2, T::Pockets},
        {"a slot onto itself", kPocketsUuid, 0, T::Pockets, kPocketsUuid, 0, T::Pockets},
        {"a box into a home box", kBoxUuid, 0, T::Box, kHomeBoxUuid, 0, T::HomeBox},
        {"wood onto the hat slot", kBoxUuid, 0, T::Box, kEquipsUuid, 0, T::Equip},
        {"a coat onto the body slot of a bag nobody has", kPocketsUuid, 1, T::Pockets, 12345, 1, T::Equip},
        {"the worn hat off onto a bag nobody has", kEquipsUuid, 0, T::Equip, 12345, 0, T::Pockets},
        {"the worn hat off past the last pockets slot", kEquipsUuid, 0, T::Equip, kPocketsUuid, 4,
         T::Pockets},
        {"the worn hat onto an equipment slot of a bag nobody has", kEquipsUuid, 0, T::Equip, 12345, 0,
         T::Equip},
        {"into a station the client does not know", kPocketsUuid, 0, T::Pockets, 777, 0, T::Produce},
        {"from a drawing", kPocketsUuid, 0, T::Drawing, kPocketsUuid, 2, T::Pockets},
        {"from a kind outside the kinds", kPocketsUuid, 0, static_cast<T>(12), kPocketsUuid, 2, T::Pockets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn({{0, kPlank, 4}, {1, kCoat, 30}}, {{0, kHat, 30}});
        AddContainer(kBoxUuid, {{0, kWood, 5}});
        AddContainer(kHomeBoxUuid, {}, kHomeBoxBag);
        EXPECT_FALSE(items().Dragin(c.fromUuid, c.fromIndex, c.fromType, c.toUuid, c.toIndex, c.toType));
        EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kPlank, 4}, {1, kCoat, 30}}));
        EXPECT_EQ(Contents(kBoxUuid), (Stacks{{0, kWood, 5}}));
        EXPECT_EQ(Contents(kHomeBoxUuid), Stacks{});
        EXPECT_EQ(Contents(kEquipsUuid), (Stacks{{0, kHat, 30}}));
        EXPECT_EQ(Sent(), Requests{});
        // The scene is entered once for the whole loop, so the boxes are taken out here; the next
        // round adds containers with the same uuids.
        SceneManager::Instance().scene()->RemoveEntityBy(kBoxUuid);
        SceneManager::Instance().scene()->RemoveEntityBy(kHomeBoxUuid);
    }
}

TEST_F(ItemDragTest, AContainerStackMovesIntoThePocketsAndTheBoxSlotEmpties) {
    LogIn({{0, kStone, 1}});
    EnterScene();
    AddContainer(kBoxUuid, {{2, kWood, 5}});
    EXPECT_TRUE(items().Dragin(kBoxUuid, 2, T::Box, kPocketsUuid, 1, T::Pockets));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kStone, 1}, {1, kWood, 5}}));
    EXPECT_EQ(Contents(kBoxUuid), Stacks{});
    EXPECT_EQ(Sent(), Requests{"CS_DragItem(9001,2,1001,1)"});
}

TEST_F(ItemDragTest, ADropOnAGearLockOnlyAnnouncesTheDraggedSlot) {
    LogIn({{2, kWood, 5}});
    EventRecorder gear(EventConst::DRAG_IN_GEAR_SUCCESS);
    // Uuid 4242 belongs to no container in this test, and the drop still succeeds: a gear target
    // need not exist as a bag. The true result here goes with the event, not with a moved item or
    // a sent request.
    EXPECT_TRUE(items().Dragin(kPocketsUuid, 2, T::Pockets, 4242, 0, T::Gear));
    ASSERT_EQ(gear.count(), 1u);
    EXPECT_EQ(gear.calls()[0].size(), 2u);
    EXPECT_EQ(gear.calls()[0][0].GetLong(), kPocketsUuid);
    EXPECT_EQ(gear.calls()[0][1].GetInt(), 2);
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{2, kWood, 5}}));
    EXPECT_EQ(Sent(), Requests{});
}

TEST_F(ItemDragTest, TheShortFormDropsTheRecordedSourceAndNothingWithoutOne) {
    LogIn({{0, kWood, 5}});
    items().Dragin(kPocketsUuid, 3, T::Pockets);
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 5}}));

    items().BeginDrag(kPocketsUuid, 0, T::Pockets);
    items().Dragin(kPocketsUuid, 3, T::Pockets);
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{3, kWood, 5}}));
    ASSERT_TRUE(items().drag());
    // Slot 0 is empty by now, so another short drop without a new BeginDrag would start from an
    // empty slot, which is refused.
    EXPECT_EQ(items().drag()->index, 0);  // kept after the drop
    EXPECT_EQ(Sent(), Requests{"CS_DragItem(1001,0,1001,3)"});
}

TEST_F(ItemDragTest, ADoubleClickMovesTowardTheOpenContainerThePocketsOrTheBody) {
    struct Case {
        const char* name;
        int64_t uuid;
        int index;
        T type;
        bool boxOpen;
        // CS_DragItem names a target slot and is applied to the local bags at once; CS_MoveItem
        // names just the target container, and the local bags stay as they were.
        Requests sent;
        Stacks pockets;  // afterwards
        Stacks worn;
    };
    const Stacks pockets{{0, kAxe, 60}, {1, kBread, 3}, {2, kWood, 5}, {3, kCapitalHat, 30}};
    // An open box takes precedence over the body: the same axe goes to main slot 4 with no box and
    // toward the box with one. Equipment types match by exact spelling, so kCapitalHat, of type
    // "Hat", finds no home slot and stays.
    const Case cases[] = {
        {"a pocketed axe onto the main hand",
         kPocketsUuid,
         0,
         T::Pockets,
         false,
         {"CS_DragItem(1001,0,3001,4)"},
         {{1, kBread, 3}, {2, kWood, 5}, {3, kCapitalHat, 30}},
         {{0, kHat, 30}, {4, kAxe, 60}}},
        {"pocketed food into the assist slot",
         kPocketsUuid,
         1,
         T::Pockets,
         false,
         {"CS_DragItem(1001,1,3001,6)"},
         {{0, kAxe, 60}, {2, kWood, 5}, {3, kCapitalHat, 30}},
         {{0, kHat, 30}, {6, kBread, 3}}},
        {"a plain item stays", kPocketsUuid, 2, T::Pockets, false, {}, pockets, {{0, kHat, 30}}},
        {"equipment without a home slot stays",
         kPocketsUuid,
         3,
         T::Pockets,
         false,
         {},
         pockets,
         {{0, kHat, 30}}},
        {"toward the open box",
         kPocketsUuid,
         0,
         T::Pockets,
         true,
         {"CS_MoveItem(1001,0,9001)"},
         pockets,
         {{0, kHat, 30}}},
        {"a worn item toward the pockets",
         kEquipsUuid,
         0,
         T::Equip,
         false,
         {"CS_MoveItem(3001,0,1001)"},
         pockets,
         {{0, kHat, 30}}},
        {"a box item toward the pockets",
         kBoxUuid,
         1,
         T::Box,
         true,
         {"CS_MoveItem(9001,1,1001)"},
         pockets,
         {{0, kHat, 30}}},
        {"an empty slot", kEquipsUuid, 4, T::Equip, false, {}, pockets, {{0, kHat, 30}}},
        {"a gear lock", kBoxUuid, 1, T::Gear, true, {}, pockets, {{0, kHat, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(pockets, {{0, kHat, 30}});
        EnterScene();
        AddContainer(kBoxUuid, {{1, kStone, 2}});
        // Ends the open container left by the round before; without it the worn-item row would run
        // with the box of the previous row still open.
        items().Clear();
        if (c.boxOpen) items().Interact(kBoxUuid, T::Box);
        items().DoubleClick(c.uuid, c.index, c.type);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);
        EXPECT_EQ(Contents(kEquipsUuid), c.worn);
        EXPECT_EQ(Contents(kBoxUuid), (Stacks{{1, kStone, 2}}));
        EXPECT_EQ(Sent(), c.sent);
    }
}

}  // namespace
