/*
 * Exercises a bag as a fixed row of slots built from a record: construction, whole-record updates,
 * delta updates, single-slot changes, consumption by item id, queries and teardown. Delta updates,
 * slot operations and consumption raise refresh events that carry the bag kind and slot index,
 * while construction, whole-record updates, Clear and Destroy are silent. The fixture's recorder
 * collects those events, so the tests compare both the final slots and the order in which they
 * were announced.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/BagVO.h"
#include "game/PropVO.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;

constexpr int64_t kUuid = 5001;
// First half of the pairs the recorder returns; the second half is the slot index.
constexpr int kPockets = static_cast<int>(ItemDragType::Pockets);

class BagVOTest : public GameTest {
protected:
    // Pockets of 4 slots: wood 3 at 0, stone 7 at 1, wood 4 at 2, slot 3 empty.
    BagVO MakePockets() {
        return BagVO(Bag(kUuid, kPocketsBag, {{0, kWood, 3}, {1, kStone, 7}, {2, kWood, 4}}));
    }
    // Listens from before a test builds its bag, so events raised by construction would be counted
    // too. The count adds up until Clear.
    EventRecorder refresh{EventConst::INVENTORY_REFRESH_ITEM};
};

TEST_F(BagVOTest, BuiltFromARecordItSharesTheItemRecordsAndRaisesNothing) {
    auto record = Bag(kUuid, kPocketsBag, {{0, kWood, 3}, {3, kStone, 1}});
    BagVO bag(record);
    EXPECT_TRUE(bag.hasProto());
    // The capacity follows from the bag kind, not from the record, which lists two items. Slots 1
    // and 2 are left free, so the first empty index is 1 and the empty count 2.
    EXPECT_EQ(bag.capacity(), 4);
    EXPECT_EQ(bag.type(), ItemDragType::Pockets);
    EXPECT_EQ(bag.firstEmptyIndex(), 1);
    EXPECT_EQ(bag.emptyCount(), 2);
    EXPECT_EQ(refresh.count(), 0u);

    // Counts change inside the record the bag was built from.
    bag.Find(0)->setCount(9);
    EXPECT_EQ(record->itemlist(0).item().count(), 9);
}

TEST_F(BagVOTest, ANullRecordOrAnUnknownBagIdGivesABagWithoutSlots) {
    Log::Capture log;
    BagVO none(std::shared_ptr<proto::BagProto>{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "proto is null, create BagVO failed"));
    // Without a row for bag id 99 there are no slots, so the item listed at slot 0 has nowhere to
    // go.
    BagVO unknown(Bag(kUuid, 99, {{0, kWood, 1}}));
    for (const BagVO* bag : {&none, &unknown}) {
        EXPECT_EQ(bag->capacity(), 0);
        EXPECT_EQ(bag->type(), ItemDragType::Unknow);
        EXPECT_EQ(bag->firstEmptyIndex(), -1);
        EXPECT_TRUE(bag->empty());
        EXPECT_FALSE(bag->hasSlot());
    }
    EXPECT_EQ(unknown.Consume(kWood, 4), 4);
    EXPECT_FALSE(unknown.BeEmpty(kWood, 4));
    // At capacity 0 even slot 0 is out of range, so neither call raises an event, unlike deleting
    // an empty slot that exists.
    unknown.Update(0, Item(kWood, 1));
    EXPECT_EQ(unknown.Delete(0), nullptr);
    EXPECT_EQ(refresh.count(), 0u);
}

TEST_F(BagVOTest, ARecordAgainKeepsUnlistedSlotsAndAForeignRecordChangesNothing) {
    BagVO bag = MakePockets();
    // A whole record is merged slot by slot: slot 3 is filled, and slot 0, which it does not list,
    // keeps its wood.
    bag.Update(Bag(kUuid, kPocketsBag, {{3, kStone, 2}}));
    EXPECT_EQ(bag.Find(0)->id(), kWood);
    EXPECT_EQ(bag.Find(3)->count(), 2);

    // Both the uuid and the bag kind must match. Each of these records fails one of the two,
    // otherwise slot 3 would now hold wood 5.
    bag.Update(Bag(kUuid + 1, kPocketsBag, {{3, kWood, 5}}));  // another bag's uuid
    bag.Update(Bag(kUuid, kBoxBag, {{3, kWood, 5}}));          // another bag kind
    EXPECT_EQ(bag.Find(3)->id(), kStone);
    EXPECT_EQ(refresh.count(), 0u);
}

TEST_F(BagVOTest, AnUpdateAppliesItsListsInOrderAndRaisesOneEventPerEntry) {
    BagVO bag = MakePockets();
    proto::BagUpdateProto update;
    update.set_uuid(kUuid);
    AddEntry(update.mutable_addlist(), 3, kStone, 1);
    AddEntry(update.mutable_changelist(), 1, kStone, 0);  // count 0 empties
    AddEntry(update.mutable_changelist(), 3, kWood, 6);   // the later list wins
    AddEntry(update.mutable_removelist(), 2, kWood, 4);
    bag.Update(update);

    EXPECT_EQ(bag.Find(1), nullptr);
    EXPECT_EQ(bag.Find(2), nullptr);
    EXPECT_EQ(bag.Find(3)->id(), kWood);
    EXPECT_EQ(bag.Find(3)->count(), 6);
    // Additions come first, then changes, then removals. Slot 3 appears twice because events are
    // not merged: it was stone 1 after the add and wood 6 after the change.
    const std::vector<std::pair<int, int>> expected{
        {kPockets, 3}, {kPockets, 1}, {kPockets, 3}, {kPockets, 2}};
    EXPECT_EQ(refresh.Slots(), expected);
}

TEST_F(BagVOTest, BadUpdateEntriesAreLoggedAndSkippedAndTheRestApplies) {
    BagVO bag = MakePockets();
    proto::BagUpdateProto update;
    update.add_addlist();                              // no item
    AddEntry(update.mutable_addlist(), 4, kStone, 1);  // index == capacity
    AddEntry(update.mutable_addlist(), -1, kStone, 1);
    AddEntry(update.mutable_addlist(), 3, 777777, 1);     // no item row
    // By now slot 3 holds the stone from the add list. An unknown item in a delta leaves that
    // stone in place and raises no event, whereas the single-slot Update with an unknown item
    // empties the slot and announces it.
    AddEntry(update.mutable_changelist(), 3, 777777, 2);  // no item row
    update.add_changelist();
    update.add_removelist();
    AddEntry(update.mutable_removelist(), 0, kWood, 3);  // still applied
    // Last in the add list, behind four bad entries, so it also shows that the loop carries on
    // after an error.
    AddEntry(update.mutable_addlist(), 3, kStone, 2);    // index capacity - 1 is applied

    Log::Capture log;
    bag.Update(update);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error add"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error change"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "error remove"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "slot 4 is outside its 4 slots"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no item row for id 777777 at slot 3"));

    EXPECT_EQ(bag.Find(0), nullptr);
    EXPECT_EQ(bag.Find(3)->id(), kStone);
    EXPECT_EQ(bag.Find(3)->count(), 2);
    // Nine entries go in and two events come out: the good add at slot 3, then the good removal at
    // slot 0.
    const std::vector<std::pair<int, int>> expected{{kPockets, 3}, {kPockets, 0}};
    EXPECT_EQ(refresh.Slots(), expected);
}

TEST_F(BagVOTest, SlotOperationsRaiseTheirEventsAsTheyChangeSlots) {
    BagVO bag = MakePockets();
    EXPECT_EQ(bag.Delete(3), nullptr);  // already empty: still announced
    EXPECT_EQ(refresh.count(), 1u);
    // A bare count has no item to apply to in an empty slot.
    bag.Update(3, 5);  // empty slot: nothing
    EXPECT_EQ(refresh.count(), 1u);
    bag.Update(0, 2);
    EXPECT_EQ(bag.Find(0)->count(), 2);
    bag.Update(0, 0);
    EXPECT_EQ(bag.Find(0), nullptr);
    bag.Update(1, Item(kStone, 0));  // a count of 0 empties
    EXPECT_EQ(bag.Find(1), nullptr);
    bag.Update(2, Item(777777, 1));  // no row: empty, still announced
    EXPECT_EQ(bag.Find(2), nullptr);
    bag.Update(9, Item(kWood, 1));  // outside: nothing
    EXPECT_EQ(bag.Delete(-1), nullptr);
    // In call order: the delete of slot 3, two count changes at slot 0, then slots 1 and 2. The
    // count for empty slot 3 and the two out-of-range calls add nothing.
    const std::vector<std::pair<int, int>> expected{
        {kPockets, 3}, {kPockets, 0}, {kPockets, 0}, {kPockets, 1}, {kPockets, 2}};
    EXPECT_EQ(refresh.Slots(), expected);
}

TEST_F(BagVOTest, ConsumeTakesStacksInSlotOrderAndReturnsWhatIsMissing) {
    struct Case {
        int count;
        int missing;
        int first;   // count left at slot 0, 0 for empty
        int second;  // count left at slot 2
        size_t events;
    };
    // The bag holds 7 wood, 3 at slot 0 and 4 at slot 2. For 5, slot 0 gives 3 and slot 2 gives 2,
    // keeping 2. For 10, both stacks go and 10 - 7 = 3 is returned.
    const Case cases[] = {
        {5, 0, 0, 2, 2},   // first stack emptied, 2 left in the second
        {10, 3, 0, 0, 2},  // both emptied, 3 missing
        {3, 0, 0, 4, 1},   // exactly the first stack
        {0, 0, 3, 4, 1},   // rewrites the first stack unchanged
        {-2, 0, 3, 4, 0},  // a negative count changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        BagVO bag = MakePockets();
        // The recorder outlives the bag of one case, so it starts again from zero.
        refresh.Clear();
        EXPECT_EQ(bag.Consume(kWood, c.count), c.missing);
        EXPECT_EQ(bag.Find(0) ? bag.Find(0)->count() : 0, c.first);
        EXPECT_EQ(bag.Find(2) ? bag.Find(2)->count() : 0, c.second);
        EXPECT_EQ(refresh.count(), c.events);
        // The stone between the two wood stacks must be passed over.
        EXPECT_EQ(bag.Find(1)->count(), 7);
    }
    BagVO bag = MakePockets();
    refresh.Clear();
    // With no bread stack there is nothing to rewrite, so unlike wood with a count of 0 no event
    // is raised.
    EXPECT_EQ(bag.Consume(kBread, 0), 0);
    EXPECT_EQ(refresh.count(), 0u);
}

TEST_F(BagVOTest, QueriesByIdScanFromTheFirstSlot) {
    BagVO bag = MakePockets();
    bag.Update(3, Item(kChest, 1));
    int index = -1;
    EXPECT_EQ(bag.FindByID(kWood, index)->count(), 3);
    EXPECT_EQ(index, 0);
    // A miss returns null and leaves the index at its old value, so callers must test the pointer
    // and not the index.
    EXPECT_EQ(bag.FindByID(kBread, index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(bag.GetCount(kWood), 7);
    EXPECT_EQ(bag.GetList(kWood).size(), 2u);
    // Taking 3 uses up the stack at slot 0 and frees it, while taking 2 would leave 1 behind.
    EXPECT_TRUE(bag.BeEmpty(kWood, 3));
    EXPECT_FALSE(bag.BeEmpty(kWood, 2));
    ASSERT_EQ(bag.GetFurnitures().size(), 1u);
    EXPECT_EQ(bag.GetFurnitures()[0]->id(), kChest);
}

TEST_F(BagVOTest, ClearIsSilentAndDestroyLeavesNoSlots) {
    BagVO bag = MakePockets();
    // Clear empties the slots but keeps their number and the bag kind; Destroy also drops the
    // slots, the kind and the record. Listeners hear of neither.
    bag.Clear();
    EXPECT_TRUE(bag.empty());
    EXPECT_EQ(bag.capacity(), 4);
    bag.Destroy();
    EXPECT_EQ(bag.capacity(), 0);
    EXPECT_EQ(bag.type(), ItemDragType::Unknow);
    EXPECT_FALSE(bag.hasProto());
    EXPECT_EQ(refresh.count(), 0u);
}

}  // namespace
