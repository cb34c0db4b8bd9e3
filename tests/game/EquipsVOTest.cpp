/*
 * Drives an EquipsVO built on an empty equipment bag and checks its sums, its wear rules and the
 * two ways it reports a change. The onChange callback fills `changed` and the EQUIP_REFRESH_ITEM
 * broadcast fills `refresh`, and the two do not fire on the same occasions. Tests clear the lists
 * they check after placing items, so that the placing is not counted.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/EquipsVO.h"
#include "game/PropVO.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

constexpr int64_t kUuid = 6001;
// Slot indexes inside the equipment bag; the bag has eight slots, so index 7 has no name here.
constexpr int kHair = 0, kBody = 1, kLeg = 2, kFoot = 3, kMain = 4, kBack = 5, kAssist = 6;

class EquipsVOTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        equips = std::make_unique<EquipsVO>(Bag(kUuid, kEquipBag));
        equips->onChange.Add([this](int index) { changed.push_back(index); });
    }
    std::vector<int> RefreshedSlots() const {
        std::vector<int> slots;
        for (const Args& args : refresh.calls()) slots.push_back(args[0].GetInt());
        return slots;
    }
    std::unique_ptr<EquipsVO> equips;
    std::vector<int> changed;
    EventRecorder refresh{EventConst::EQUIP_REFRESH_ITEM};
};

TEST_F(EquipsVOTest, SumsReadArmourSlotsAndShoesOnly) {
    EXPECT_EQ(equips->defense(), 0);
    EXPECT_EQ(equips->moveSpeed(), 0);
    equips->Update(kHair, Item(kHat, 30));
    equips->Update(kBody, Item(kCoat, 30));
    equips->Update(kMain, Item(kAxe, 60));
    equips->Update(kAssist, Item(kBread, 1));
    // Hat 3 plus coat 4 gives 7; the axe and the bread sit outside the armour slots and add
    // nothing. The shoes then bring defense to 8 and are the sole source of speed, 7.
    EXPECT_EQ(equips->defense(), 7);
    EXPECT_EQ(equips->moveSpeed(), 0);
    equips->Update(kFoot, Item(kShoes, 30));
    EXPECT_EQ(equips->defense(), 8);
    EXPECT_EQ(equips->moveSpeed(), 7);
    EXPECT_TRUE(equips->hasSlot());
    EXPECT_EQ(equips->type(), ItemDragType::Equip);
}

TEST_F(EquipsVOTest, WearingDownTellsSubscribersOnlyWhenTheItemLeaves) {
    equips->Update(kMain, Item(kAxe, 5));
    equips->Update(kHair, Item(kHat, 1));
    changed.clear();
    refresh.Clear();

    // Wear lowers the count by one: 5 becomes 4, the axe stays in its slot, and onChange keeps
    // quiet although the refresh event is raised.
    equips->ReduceMainDurability();
    EXPECT_EQ(equips->Find(kMain)->count(), 4);
    EXPECT_TRUE(changed.empty());
    // At count 1 the same step empties the slot, and now onChange reports it too.
    equips->ReduceDurability(EquipPart::Hair);
    EXPECT_EQ(equips->Find(kHair), nullptr);
    EXPECT_EQ(changed, std::vector<int>{kHair});
    equips->ReduceDurability(EquipPart::Back);  // empty: nothing
    EXPECT_EQ(RefreshedSlots(), (std::vector<int>{kMain, kHair}));
}

TEST_F(EquipsVOTest, ArmourWearTouchesOnlyTheWornArmour) {
    equips->Update(kHair, Item(kHat, 10));
    equips->Update(kFoot, Item(kShoes, 10));
    equips->Update(kMain, Item(kAxe, 10));
    refresh.Clear();
    equips->ReduceArmorDurability();
    EXPECT_EQ(equips->Find(kHair)->count(), 9);
    EXPECT_EQ(equips->Find(kFoot)->count(), 9);
    EXPECT_EQ(equips->Find(kMain)->count(), 10);
    // The empty body and leg slots raise no event.
    EXPECT_EQ(RefreshedSlots(), (std::vector<int>{kHair, kFoot}));
}

TEST_F(EquipsVOTest, ClearAnnouncesEverySlotAndDestroyForgetsSubscribers) {
    equips->Update(kBack, Item(kBackpackItem, 1));
    changed.clear();
    refresh.Clear();
    equips->Clear();
    // One item was worn, yet the eight slots of the bag are reported, empty ones included.
    EXPECT_EQ(refresh.count(), 8u);
    EXPECT_EQ(changed.size(), 8u);

    equips->Destroy();
    changed.clear();
    EXPECT_EQ(equips->capacity(), 0);
    EXPECT_EQ(equips->type(), ItemDragType::Unknow);
    equips->Update(kMain, Item(kAxe, 5));
    EXPECT_TRUE(changed.empty());
}

TEST_F(EquipsVOTest, ServerUpdatesRaiseTheEquipmentEventAndNotTheBagEvent) {
    EventRecorder bagRefresh(EventConst::INVENTORY_REFRESH_ITEM);
    proto::BagUpdateProto update;
    update.set_uuid(kUuid);
    AddEntry(update.mutable_addlist(), kLeg, kTrousers, 30);
    AddEntry(update.mutable_addlist(), kMain, 777777, 30);  // no row: skipped
    AddEntry(update.mutable_removelist(), kLeg, kTrousers, 30);
    engine::Log::Capture log;
    equips->Update(update);
    EXPECT_EQ(equips->Find(kLeg), nullptr);
    // Additions are applied before removals, so the trousers go on and come off again: two reports
    // for slot 2 and an empty slot at the end.
    EXPECT_EQ(RefreshedSlots(), (std::vector<int>{kLeg, kLeg}));
    EXPECT_EQ(changed, (std::vector<int>{kLeg, kLeg}));
    EXPECT_EQ(bagRefresh.count(), 0u);
}

TEST_F(EquipsVOTest, ANullRecordIsLogged) {
    engine::Log::Capture log;
    EquipsVO none(std::shared_ptr<proto::BagProto>{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "proto is null, create EquipsVo failed"));
    EXPECT_EQ(none.capacity(), 0);
    EXPECT_EQ(none.defense(), 0);
}

}  // namespace
