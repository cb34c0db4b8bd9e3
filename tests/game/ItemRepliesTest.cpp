/*
 * Hands ready-made server replies to the item handlers and checks what they change in the player's
 * bags, the inventory window and the scene. Small builders make the replies: Changes fills one bag
 * record, and WithCode and WithUpdates add a result code, which is 0 for success and 7 for failure
 * here. A test logs in, sometimes enters a scene with containers, starts its event and log
 * recorders and delivers the reply. Recorders come after the login so that they hold just what
 * followed it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"
#include "entity/build/Furniture.h"
#include "framework/EventConst.h"
#include "support/game/ItemTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIInventory.h"

namespace {

using namespace game_test;
using proto::Message;
using T = ItemDragType;

constexpr int64_t kHomeBoxUuid = 9003;

// One update record for a bag: (index, id, count) entries of its add list and the indexes of its remove list.
proto::BagUpdateProto Changes(int64_t uuid, const Stacks& add, const std::vector<int>& remove = {}) {
    proto::BagUpdateProto record;
    record.set_uuid(uuid);
    for (const auto& [index, id, count] : add) AddEntry(record.mutable_addlist(), index, id, count);
    // A removal goes by index alone; the wood and the count of 1 are filler. Removing slot 1 of a
    // box that holds two stones there still empties the slot.
    for (int index : remove) AddEntry(record.mutable_removelist(), index, kWood, 1);
    return record;
}

template <class R>
R WithCode(int code) {
    R reply;
    reply.set_code(code);
    return reply;
}

template <class R>
R WithUpdates(int code, const std::vector<proto::BagUpdateProto>& records) {
    R reply;
    reply.set_code(code);
    for (const auto& record : records) *reply.add_updatelist() = record;
    return reply;
}

class ItemRepliesTest : public ItemTest {
protected:
    // A player with wood in the pockets, at a box with a stone, the box open in the inventory window.
    void AtOpenBox() {
        LogIn({{0, kWood, 5}});
        EnterScene();
        AddContainer(kBoxUuid, {{1, kStone, 2}});
        OpenBox(kBoxUuid);
    }
    void OpenBox(int64_t uuid) {
        // Interact comes first so that the item manager knows the container; the window is then
        // opened for the same uuid. A monster is opened as T::Box too.
        items().Interact(uuid, T::Box);
        UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{3, uuid});
    }
    static bool InventoryOpen() { return UIManager::Instance().layerWindow(UILayer::Main) != nullptr; }
};

TEST_F(ItemRepliesTest, TheEightRepliesAreHandledOnceEach) {
    const uint32_t ids[] = {
        MessageUtil::ToID<Message::SC_DragItem>(),      MessageUtil::ToID<Message::SC_SplitItem>(),
        MessageUtil::ToID<Message::SC_DropItem>(),      MessageUtil::ToID<Message::SC_UseItem>(),
        MessageUtil::ToID<Message::SC_EquipBackpack>(), MessageUtil::ToID<Message::SC_CraftItem>(),
        MessageUtil::ToID<Message::SC_TakeAll>(),       MessageUtil::ToID<Message::SC_MoveItem>(),
    };
    for (uint32_t id : ids) EXPECT_EQ(GameServer::Instance().handlerCount(id), 1u) << id;
    // If Destroy left a handler registered, its count would stay at 1 and the loop below would
    // name the id.
    items().Destroy();
    for (uint32_t id : ids) EXPECT_EQ(GameServer::Instance().handlerCount(id), 0u) << id;
}

TEST_F(ItemRepliesTest, AFailedReplyIsOnlyLogged) {
    struct Case {
        const char* name;
        std::function<void(ItemRepliesTest&)> deliver;
        const char* log;  // null: nothing at all
    };
    // Slot 3 is free after the login, so this record would show up as four stones there if a
    // failed reply were applied.
    const auto update = Changes(kPocketsUuid, {{3, kStone, 4}});
    const Case cases[] = {
        {"drag", [](auto& t) { t.Deliver(WithCode<Message::SC_DragItem>(7)); }, "拖动物品出错"},
        {"split", [](auto& t) { t.Deliver(WithCode<Message::SC_SplitItem>(7)); }, "拆分物品出错"},
        {"drop", [](auto& t) { t.Deliver(WithCode<Message::SC_DropItem>(7)); }, "丢弃物品出错"},
        {"use",
         [&](auto& t) {
             // The failed reply carries a real change, so the case also shows that the code
             // decides before the bag records are used.
             auto reply = WithCode<Message::SC_UseItem>(7);
             *reply.add_backpack() = update;
             t.Deliver(reply);
         },
         "使用物品出错"},
        {"equip backpack",
         [](auto& t) {
             // The player has no backpack in this test, so a bag taken from the failed reply would
             // turn hasBackpack true.
             auto reply = WithCode<Message::SC_EquipBackpack>(7);
             *reply.mutable_backpack() = *Bag(kBackpackUuid, kBackpackBag, {{0, kWood, 1}});
             t.Deliver(reply);
         },
         "装备背包出错"},
        {"craft", [](auto& t) { t.Deliver(WithCode<Message::SC_CraftItem>(7)); }, "建造出错"},
        {"take all", [&](auto& t) { t.Deliver(WithUpdates<Message::SC_TakeAll>(7, {update})); },
         "一键获取出错"},
        {"move", [&](auto& t) { t.Deliver(WithUpdates<Message::SC_MoveItem>(7, {update})); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh login for each case puts the five wood back, so one case cannot cause or hide a
        // failure in the next.
        LogIn({{0, kWood, 5}});
        EventRecorder backpack(EventConst::INVENTORY_EQUIP_BACKPACK);
        engine::Log::Capture log;
        c.deliver(*this);
        if (c.log) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
        EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 5}}));
        EXPECT_FALSE(InventoryManager::Instance().hasBackpack());
        EXPECT_EQ(backpack.count(), 0u);
    }
}

TEST_F(ItemRepliesTest, SuccessfulRepliesApplyTheirBagChanges) {
    struct Case {
        const char* name;
        std::function<void(ItemRepliesTest&)> deliver;
        Stacks pockets;
        // Without a value the bag under kBackpackUuid is not read, because the equip replies take
        // it away. Stacks{} instead means a bag that is there and holds nothing.
        std::optional<Stacks> backpack;
        size_t backpackEvents;
    };
    // Adds four stones to slot 3 and removes slot 0, so pockets of {0, wood, 5} become {3, stone,
    // 4}. The use, take-all and move replies carry this same record and must end in the same
    // contents.
    const auto update = Changes(kPocketsUuid, {{3, kStone, 4}}, {0});
    const Stacks unchanged{{0, kWood, 5}};
    const Stacks changed{{3, kStone, 4}};
    const Case cases[] = {
        {"drag", [](auto& t) { t.Deliver(WithCode<Message::SC_DragItem>(0)); }, unchanged, Stacks{}, 0},
        {"use",
         [&](auto& t) {
             auto reply = WithCode<Message::SC_UseItem>(0);
             *reply.add_backpack() = update;
             t.Deliver(reply);
         },
         changed, Stacks{}, 0},
        {"use without changes", [](auto& t) { t.Deliver(WithCode<Message::SC_UseItem>(0)); }, unchanged,
         Stacks{}, 0},
        {"take all", [&](auto& t) { t.Deliver(WithUpdates<Message::SC_TakeAll>(0, {update})); }, changed,
         Stacks{}, 0},
        {"move", [&](auto& t) { t.Deliver(WithUpdates<Message::SC_MoveItem>(0, {update})); }, changed,
         Stacks{}, 0},
        {"equip backpack",
         [](auto& t) {
             // The uuid differs from that of the bag given at login, so the reply has to bring in
             // another bag and not refill the old one.
             auto reply = WithCode<Message::SC_EquipBackpack>(0);
             *reply.mutable_backpack() = *Bag(kBackpackUuid + 1, kBackpackBag, {{2, kWood, 1}});
             t.Deliver(reply);
         },
         unchanged, std::nullopt, 1},
        {"equip backpack without a bag", [](auto& t) { t.Deliver(WithCode<Message::SC_EquipBackpack>(0)); },
         unchanged, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn({{0, kWood, 5}}, {}, Stacks{});
        EventRecorder backpack(EventConst::INVENTORY_EQUIP_BACKPACK);
        engine::Log::Capture log;
        c.deliver(*this);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);
        // The equip replies announce the backpack once, even when the reply brings no bag; the
        // other replies do not.
        EXPECT_EQ(backpack.count(), c.backpackEvents);
        if (c.backpack) {
            EXPECT_EQ(Contents(kBackpackUuid), *c.backpack);
        }
    }
    // The last two: the first replaced the backpack bag, the second left none.
    EXPECT_FALSE(InventoryManager::Instance().hasBackpack());
}

TEST_F(ItemRepliesTest, TheEquippedBackpackBagComesFromTheReply) {
    LogIn({});
    auto reply = WithCode<Message::SC_EquipBackpack>(0);
    *reply.mutable_backpack() = *Bag(kBackpackUuid, kBackpackBag, {{2, kWood, 1}});
    Deliver(reply);
    ASSERT_TRUE(InventoryManager::Instance().hasBackpack());
    EXPECT_EQ(Contents(kBackpackUuid), (Stacks{{2, kWood, 1}}));
}

TEST_F(ItemRepliesTest, EachRecordOfAListStandsAlone) {
    LogIn({{0, kWood, 5}}, {}, Stacks{});
    EnterScene();
    AddContainer(kBoxUuid, {{1, kStone, 2}});
    // A bag nobody has, a record for a box the scene lost, slots outside the bags and an unknown item id.
    const std::vector<proto::BagUpdateProto> records{
        Changes(kPocketsUuid, {{1, kStone, 3}, {9, kStone, 1}}),
        Changes(12345, {{0, kWood, 1}}),
        Changes(kBackpackUuid, {{-1, kWood, 1}, {0, 777777, 1}, {2, kPlank, 6}}),
        Changes(kBoxUuid, {}, {1}),
    };
    // Slot 9 of the pockets, slot -1 of the backpack and item 777777 are skipped one by one, while
    // the good entries beside them land: three stones in pocket slot 1, six planks in backpack
    // slot 2. The unknown bag 12345 is logged and does not stop the two records after it.
    engine::Log::Capture log;
    Deliver(WithUpdates<Message::SC_TakeAll>(0, records));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not find bag that uuid:12345"));
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 5}, {1, kStone, 3}}));
    EXPECT_EQ(Contents(kBackpackUuid), (Stacks{{2, kPlank, 6}}));
    EXPECT_EQ(Contents(kBoxUuid), Stacks{});

    // A container's bag is reached through its entity in the scene, so with the entity gone its
    // uuid counts as unknown.
    SceneManager::Instance().scene()->RemoveEntityBy(kBoxUuid);
    log.Clear();
    Deliver(WithUpdates<Message::SC_MoveItem>(0, {Changes(kBoxUuid, {{0, kWood, 1}})}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not find bag that uuid:9001"));
}

TEST_F(ItemRepliesTest, EmptyingTheOpenContainerClosesTheWindow) {
    struct Case {
        const char* name;
        proto::BagUpdateProto record;
        bool closes;
    };
    // The box starts with two stones in slot 1. Removing them leaves nothing and closes the
    // window; removing them while adding one wood to slot 0 leaves a stack, so the window stays
    // open.
    const Case cases[] = {
        {"the box emptied", Changes(kBoxUuid, {}, {1}), true},
        {"the box changed", Changes(kBoxUuid, {{0, kWood, 1}}, {1}), false},
        // The pockets are not the open container, however empty they become.
        {"the pockets emptied", Changes(kPocketsUuid, {}, {0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtOpenBox();
        EventRecorder minimap(EventConst::MINIMAP_ICON_REFRESH);
        ASSERT_TRUE(InventoryOpen());
        Deliver(WithUpdates<Message::SC_MoveItem>(0, {c.record}));
        EXPECT_EQ(InventoryOpen(), !c.closes);
        EXPECT_EQ(items().interact().has_value(), !c.closes);  // the window forgets it as it closes
        EXPECT_NE(SceneManager::Instance().scene()->FindEntity(kBoxUuid), nullptr);  // a field box stays
        EXPECT_EQ(minimap.count(), 0u);
        // Some cases leave the window open; dropping the manager lets the next case start without
        // it.
        UIManager::ClearInstance();
    }
}

TEST_F(ItemRepliesTest, AnEmptiedMonsterLeavesTheSceneAndOtherContainersStay) {
    LogIn({});
    FakeScene& scene = EnterScene();
    const auto player = AddPlayer();
    const auto monster = AddContainer<FakeMonster>(kMonsterUuid, {{0, kWood, 2}, {1, kStone, 1}});
    const auto homeBox = AddContainer<Furniture>(kHomeBoxUuid, {{0, kWood, 1}}, kHomeBoxBag);
    OpenBox(kMonsterUuid);
    EventRecorder minimap(EventConst::MINIMAP_ICON_REFRESH);
    EventRecorder visitExit(EventConst::VISIT_EXIT);

    // Takes slot 0 and leaves the stone in slot 1, so the monster still has loot and must stay.
    Deliver(WithUpdates<Message::SC_TakeAll>(0, {Changes(kMonsterUuid, {}, {0})}));
    EXPECT_EQ(scene.FindEntity(kMonsterUuid), monster);  // not empty yet
    EXPECT_TRUE(InventoryOpen());

    // One reply empties both the monster and the home box. Just the monster is taken out of the
    // scene, which leaves two of the three entities.
    Deliver(WithUpdates<Message::SC_TakeAll>(
        0, {Changes(kMonsterUuid, {}, {1}), Changes(kHomeBoxUuid, {}, {0})}));
    EXPECT_FALSE(InventoryOpen());
    EXPECT_EQ(monster->visitExits, 1);
    EXPECT_EQ(player->visit(), nullptr);
    EXPECT_EQ(visitExit.count(), 1u);
    EXPECT_EQ(scene.FindEntity(kMonsterUuid), nullptr);
    EXPECT_EQ(scene.entitys().size(), 2u);  // the player and the home box
    EXPECT_EQ(scene.FindEntity(kHomeBoxUuid), homeBox);
    ASSERT_EQ(minimap.count(), 1u);
    EXPECT_EQ(minimap.calls()[0][0].GetLong(), kMonsterUuid);
    EXPECT_EQ(minimap.calls()[0][1].GetInt(), 2);
}

}  // namespace
