/*
 * Checks how a bag uuid is resolved, either to one of the logged-in player's bags or to an entity
 * in the current scene, and what each container kind allows. LogIn puts one stack in each of the
 * three role bags, so a hit can be told by its slot and item. EnterScene installs a scene and
 * returns its box, whose bag state a test then changes step by step. The account, inventory and
 * scene managers are shared singletons, so a lookup made before login or before the scene is set
 * finds nothing.
 */
#include <gtest/gtest.h>

#include "game/Account.h"
#include "game/BagUtil.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "game/PropVO.h"
#include "scene/SceneManager.h"
#include "support/game/FakeScene.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

constexpr int64_t kBoxUuid = 9001;
constexpr int64_t kPlainUuid = 9002;

class BagUtilTest : public GameTest {
protected:
    void LogIn() {
        auto reply = LoginReply();
        Fill(reply.mutable_player()->mutable_equips(), kEquipsUuid, kEquipBag, {{4, kAxe, 3}});
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag, {{0, kWood, 3}});
        Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag, {{1, kStone, 2}});
        Account::Instance().OnLogin(reply);
    }
    // A scene with a box (no bag yet) and an entity whose data holds no bag.
    std::shared_ptr<FakeBoxVO> EnterScene() {
        // The box is shared with its entity, so changes made through the returned pointer are what
        // later lookups see. Entities are added before the move, because the local scene pointer
        // is empty after it.
        auto scene = std::make_unique<FakeScene>();
        auto box = std::make_shared<FakeBoxVO>(kBoxUuid);
        scene->AddEntity(Entity::Create<FakeEntity>(kBoxUuid, box));
        scene->AddEntity(Entity::Create<FakeEntity>(kPlainUuid, nullptr));
        SceneManager::Instance().setScene(std::move(scene));
        return box;
    }
};

TEST_F(BagUtilTest, RoleBagsAreFoundByUuid) {
    EXPECT_EQ(BagUtil::FindBag(kPocketsUuid), nullptr);  // before login
    LogIn();
    EXPECT_EQ(BagUtil::FindRoleBag(kPocketsUuid), InventoryManager::Instance().pockets());
    EXPECT_EQ(BagUtil::FindRoleBag(kBackpackUuid), InventoryManager::Instance().backpack());
    EXPECT_EQ(BagUtil::FindRoleBag(kEquipsUuid), InventoryManager::Instance().equips());
    EXPECT_EQ(BagUtil::Find(kEquipsUuid, 4)->id(), kAxe);
    EXPECT_EQ(BagUtil::Find(12345, 0), nullptr);
    // Login filled backpack slot 1 alone, so a count of 6 at slot 2 can come from nothing but this
    // update.
    BagUtil::Update(kBackpackUuid, 2, Item(kWood, 6));
    EXPECT_EQ(BagUtil::Find(kBackpackUuid, 2)->count(), 6);
    BagUtil::Delete(kPocketsUuid, 0);
    EXPECT_EQ(BagUtil::Find(kPocketsUuid, 0), nullptr);
    BagUtil::Update(12345, 0, Item(kWood, 1));  // nobody: nothing
    BagUtil::Delete(12345, 0);
}

TEST_F(BagUtilTest, SceneBagsNeedTheirRecordBeforeTheyCountAsKnown) {
    // The kind is passed by reference. It starts as Gear, which no lookup here gives as an answer,
    // so an untouched value can be told from a written one.
    ItemDragType type = ItemDragType::Gear;
    EXPECT_FALSE(BagUtil::NeedRequestBag(kBoxUuid, type));  // no scene
    EXPECT_EQ(type, ItemDragType::Gear);

    const auto box = EnterScene();
    EXPECT_EQ(BagUtil::FindSceneBag(kBoxUuid), nullptr);
    type = ItemDragType::Gear;
    // The entity is found but has no bag yet: a request is needed, and there is no bag to read the
    // kind from.
    EXPECT_TRUE(BagUtil::NeedRequestBag(kBoxUuid, type));
    EXPECT_EQ(type, ItemDragType::Unknow);

    // A bag without its record already reveals its kind, yet its contents still have to be
    // requested.
    box->SetBareBag(kBoxBag);
    type = ItemDragType::Gear;
    EXPECT_TRUE(BagUtil::NeedRequestBag(kBoxUuid, type));
    EXPECT_EQ(type, ItemDragType::Box);

    box->AddBag(Bag(kBoxUuid, kBoxBag, {{5, kBread, 2}}));
    box->RemoveBag();
    box->AddBag(Bag(kBoxUuid, kBoxBag, {{5, kBread, 2}}));
    type = ItemDragType::Gear;
    EXPECT_FALSE(BagUtil::NeedRequestBag(kBoxUuid, type));
    EXPECT_EQ(type, ItemDragType::Box);
    EXPECT_EQ(BagUtil::FindBag(kBoxUuid)->Find(5)->id(), kBread);

    // The first uuid is an entity without bag data, the second matches no entity; neither asks for
    // a request or writes the kind.
    for (int64_t uuid : {kPlainUuid, int64_t{4444}}) {
        type = ItemDragType::Gear;
        EXPECT_FALSE(BagUtil::NeedRequestBag(uuid, type));
        EXPECT_EQ(type, ItemDragType::Gear);
        EXPECT_EQ(BagUtil::FindSceneBag(uuid), nullptr);
    }
}

TEST_F(BagUtilTest, GesturePermissionsFollowTheContainerKind) {
    struct Row {
        ItemDragType type;
        bool inventory, split, drop, use, equip, build;
    };
    // Equip counts as inventory but refuses split, equip and build. The value 42 is outside the
    // enum and must come out as false throughout, like Drawing.
    const Row rows[] = {
        {ItemDragType::Unknow, false, false, true, true, true, false},
        {ItemDragType::Pockets, true, true, true, true, true, true},
        {ItemDragType::Equip, true, false, true, true, false, false},
        {ItemDragType::Backpack, true, true, true, true, true, true},
        {ItemDragType::Box, false, true, true, true, true, false},
        {ItemDragType::HomeBox, false, true, true, true, true, false},
        {ItemDragType::Produce, false, false, true, true, true, false},
        {ItemDragType::Drawing, false, false, false, false, false, false},
        {ItemDragType::Gear, false, false, true, true, true, false},
        {static_cast<ItemDragType>(42), false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        EXPECT_EQ(BagUtil::IsInventory(r.type), r.inventory);
        EXPECT_EQ(BagUtil::CanSplit(r.type), r.split);
        EXPECT_EQ(BagUtil::CanDrop(r.type), r.drop);
        EXPECT_EQ(BagUtil::CanUse(r.type), r.use);
        EXPECT_EQ(BagUtil::CanEquip(r.type), r.equip);
        EXPECT_EQ(BagUtil::CanBuild(r.type), r.build);
        EXPECT_FALSE(BagUtil::CanTakeAll(r.type));
    }
}

}  // namespace
