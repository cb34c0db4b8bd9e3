/*
 * Checks the rules that decide what an item is and where it may go: creating item objects,
 * stacking limits, kind tests on type text, and the fit of items to equipment slots. Items are
 * mostly built by id through Make. The slot table pairs an id with the slots that accept it and
 * with its home slot, and a loop tries slots 0 to 8, so refusals are tested as well as fits.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/EquipPart.h"
#include "game/EquipUtil.h"
#include "game/EquipVO.h"
#include "game/PropUtil.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

class ItemRulesTest : public GameTest {};

// For equipment the count doubles as durability, as the axe created with 60 below shows. An
// unknown id gives null.
std::shared_ptr<PropVO> Make(int id, int count = 1) {
    return PropUtil::Create(Item(id, count));
}

TEST_F(ItemRulesTest, CreateMakesAnEquipmentObjectOnlyForTheExactKindText) {
    auto record = Item(kAxe, 60, 42);
    auto axe = PropUtil::Create(record);
    ASSERT_NE(std::dynamic_pointer_cast<EquipVO>(axe), nullptr);
    EXPECT_EQ(axe->proto(), record);  // shared, not copied
    EXPECT_EQ(axe->uuid(), 42);
    EXPECT_EQ(std::dynamic_pointer_cast<EquipVO>(axe)->durability(), 60);

    // Creation compares the kind text exactly while IsEquip ignores case, so this item counts as
    // equipment by type and still is no EquipVO.
    auto odd = Make(kCapitalEquip);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<EquipVO>(odd), nullptr);
    EXPECT_TRUE(PropUtil::IsEquip(odd->type()));

    engine::Log::Capture log;
    EXPECT_EQ(Make(777777), nullptr);
}

TEST_F(ItemRulesTest, AnItemWithoutRecordOrRowAnswersItsFixedValues) {
    PropVO none(std::shared_ptr<proto::ItemProto>{});
    EXPECT_EQ(none.id(), 0);
    EXPECT_EQ(none.count(), 0);
    // With no record there is nowhere to keep a count, so the call changes nothing.
    none.setCount(5);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.type(), "");
    EXPECT_FALSE(none.canStack());

    // Wood stacks to 50, so a stack of 49 takes more and one of 50 does not.
    auto full = Make(kWood, 50);
    EXPECT_FALSE(full->canStack());
    EXPECT_TRUE(Make(kWood, 49)->canStack());
    EXPECT_EQ(full->maxCount(), 50);

    engine::Log::Capture log;
    // Its kind makes it an EquipVO, but it has no equipment data, so its equipment type and path
    // are empty and it fits no slot.
    auto bare = std::dynamic_pointer_cast<EquipVO>(Make(kBareEquip));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->equipData(), nullptr);
    EXPECT_EQ(bare->equipType(), "");
    EXPECT_EQ(bare->path(), "");
    for (int slot = 0; slot < 8; ++slot) EXPECT_FALSE(EquipUtil::IsValid(slot, bare));
}

TEST_F(ItemRulesTest, KindTestsIgnoreLetterCase) {
    EXPECT_TRUE(PropUtil::IsEquip("EQUIP"));
    EXPECT_TRUE(PropUtil::CanEquip("Feed"));
    EXPECT_TRUE(PropUtil::CanSplit("Prop"));
    EXPECT_FALSE(PropUtil::CanSplit("equip"));
    EXPECT_TRUE(PropUtil::CanUse("feed"));
    EXPECT_FALSE(PropUtil::CanUse("prop"));
    EXPECT_TRUE(PropUtil::CanBuild("Structure"));
    EXPECT_TRUE(PropUtil::IsDurable(kAxe));
    EXPECT_FALSE(PropUtil::IsDurable(kBackpackItem));
    EXPECT_FALSE(PropUtil::IsDurable(kWood));
}

TEST_F(ItemRulesTest, EquipmentSlotsAcceptOnlyTheirItems) {
    struct Case {
        int id;
        std::vector<EquipPart> valid;
        // -1 means no home slot. An item can fit a slot and still have none: bread is accepted by
        // Assist, but GetIndex gives -1.
        int home;
    };
    const Case cases[] = {
        {kHat, {EquipPart::Hair}, 0},
        {kCoat, {EquipPart::Body}, 1},
        {kTrousers, {EquipPart::Leg}, 2},
        {kShoes, {EquipPart::Foot}, 3},
        {kAxe, {EquipPart::Main, EquipPart::Assist}, 4},
        {kBackpackItem, {EquipPart::Back}, 5},
        {kCapitalHat, {}, -1},  // "Hat" is not "hat"
        {kCapitalWeapon, {EquipPart::Main, EquipPart::Assist}, -1},
        {kBread, {EquipPart::Assist}, -1},
        {kWood, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto item = Make(c.id);
        for (int slot = 0; slot <= 8; ++slot) {
            const bool expected =
                std::find(c.valid.begin(), c.valid.end(), static_cast<EquipPart>(slot)) != c.valid.end();
            EXPECT_EQ(EquipUtil::IsValid(slot, item), expected) << "slot " << slot;
        }
        EXPECT_EQ(EquipUtil::GetIndex(item), c.home);
    }
    EXPECT_FALSE(EquipUtil::IsValid(EquipPart::Main, nullptr));
    EXPECT_FALSE(EquipUtil::CanAssistUse(nullptr));
}

TEST_F(ItemRulesTest, BackpackAndDurabilityAndSkinRules) {
    EXPECT_TRUE(EquipUtil::IsBackpack(Make(kBackpackItem)));
    EXPECT_FALSE(EquipUtil::IsBackpack(Make(kAxe)));
    EXPECT_FALSE(EquipUtil::IsBackpack(std::shared_ptr<PropVO>{}));
    EXPECT_TRUE(EquipUtil::IsDurable(Make(kAxe)));
    EXPECT_FALSE(EquipUtil::IsDurable(Make(kBackpackItem)));
    EXPECT_FALSE(EquipUtil::IsDurable(Make(kBread)));
    EXPECT_TRUE(EquipUtil::IsSkin(EquipPart::Head));
    EXPECT_FALSE(EquipUtil::IsSkin(EquipPart::Main));
    // 9 lies past the slots tried above and still gets a plain false.
    EXPECT_FALSE(EquipUtil::IsSkin(static_cast<EquipPart>(9)));
}

}  // namespace
