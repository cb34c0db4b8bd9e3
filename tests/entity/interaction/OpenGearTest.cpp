/*
 * Sends gears of different kinds through OpenGear and checks which road each takes: an immediate
 * state change, the gear-lock panel, the fetch of a box's bag, or the elevator window. The kind of
 * gear and, for a lockable box, its state decide the road. The checks combine the window arguments
 * and the partner on the client with the requests that reached the test server. Both windows are
 * closed after a case so that the next one starts without them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scene/FortressManager.h"
#include "support/entity/InteractionTest.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/UIElevator.h"

namespace {

using namespace interaction_test;
using proto::Message;

class OpenGearTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        FortressManager::Instance();  // listening on this test's connection
        // Acknowledges each state change with a reply that has no fields set, which is enough for
        // a test to wait on.
        server.On<Message::CS_ChangeGearState>(
            [](const auto&, auto& reply) { reply.Add(Message::SC_ChangeGearState()); });
    }
    static std::shared_ptr<IVisit> Visit(const std::shared_ptr<Gear>& gear) { return gear; }
    // Gives null when the entity's data isn't a gear record, so callers pass gears that were added
    // with one.
    static std::shared_ptr<GearVO> Record(const std::shared_ptr<Gear>& gear) {
        return std::dynamic_pointer_cast<GearVO>(gear->data());
    }
    static void CloseAll() {
        UIManager::Instance().Do<UIInventory>(UICmd::Close);
        UIManager::Instance().Do<UIElevator>(UICmd::Close);
    }
};

TEST_F(OpenGearTest, ADoorLockThatNeedsNothingOpensWithOneRequestAndNoWindow) {
    // Set before the opening because the request has to carry the current map; 202 is looked for
    // in it below.
    SceneManager::Instance().m_CurrentMapId = 202;
    const auto lock = AddGear(7001, kFreeLock);
    // Listens before the request is made, so the reply can't slip past the count.
    Handled<Message::SC_ChangeGearState> handled;
    hoster().OpenGear(Visit(lock));
    EXPECT_EQ(Record(lock)->state(), 1) << "open before the server answers";
    EXPECT_EQ(Partner(), std::make_pair(int64_t{7001}, ItemDragType::Gear));
    EXPECT_FALSE(Opened<UIInventory>());
    ASSERT_TRUE(Until(handled, 1));
    const auto sent = server.Requests<Message::CS_ChangeGearState>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), 7001);
    EXPECT_EQ(sent[0].mapid(), 202);
    EXPECT_EQ(sent[0].state(), 1);
    // This lock needs nothing, so no items are offered along with the new state.
    EXPECT_EQ(sent[0].itemlist_size(), 0);
}

// A lock that wants items, and a lockable box by its state: the gear-lock panel, or the box road.
TEST_F(OpenGearTest, LocksThatWantItemsOpenTheGearLockPanelAndAnUnlockedBoxOpensAsABox) {
    struct Case {
        const char* what;
        int id;
        int state;
        bool panel;
    };
    // The strongbox appears in three states: 0 leads to the panel, and both 1 and 2 lead to the
    // bag, so a test for exactly 1 would fail the last case.
    const Case cases[] = {{"a lock needing planks", kKeyLock, 0, true},
                          {"a locked box", kStrongbox, 0, true},
                          {"an unlocked box", kStrongbox, 1, false},
                          {"an unlocked box in another state", kStrongbox, 2, false}};
    Handled<Message::SC_OpenBox> fetched;
    int64_t uuid = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto gear = AddGear(++uuid, c.id, c.state);
        hoster().OpenGear(Visit(gear));
        // Opening the panel or the box leaves the state as it was; only the free lock of the test
        // above changes it at once.
        EXPECT_EQ(Record(gear)->state(), c.state);
        if (c.panel) {
            EXPECT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Gear, uuid}));
            EXPECT_EQ(Partner(), std::make_pair(uuid, ItemDragType::Gear));
        } else {
            EXPECT_FALSE(Opened<UIInventory>()) << "its bag is fetched first";
            ASSERT_TRUE(Until(fetched, fetched.count() + 1));
            EXPECT_EQ(server.Requests<Message::CS_OpenBox>().back().uuid(), uuid);
            EXPECT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Box, uuid}));
        }
        CloseAll();
    }
    // Two of the four cases take the box road, so two fetches are expected, and none of the four
    // asks for a state change.
    EXPECT_EQ(server.Requests<Message::CS_OpenBox>().size(), 2u);
    EXPECT_TRUE(server.Requests<Message::CS_ChangeGearState>().empty());
}

TEST_F(OpenGearTest, TheElevatorShowsTheOpenFloorsOfTheFirstBunkerWhereverThePlayerIs) {
    struct Case {
        int map;
        int floor;
    };
    const auto elevator = AddGear(7200, kElevator);
    // The first argument is the current map less kEntrance, even on a map of another bunker. The
    // second stays 3 in all cases, so it doesn't depend on where the player is.
    for (const Case& c : {Case{kEntrance, 0}, Case{203, 2}, Case{kOtherBunker, kOtherBunker - kEntrance}}) {
        SCOPED_TRACE(c.map);
        SceneManager::Instance().m_CurrentMapId = c.map;
        hoster().OpenGear(Visit(elevator));
        EXPECT_EQ(Opened<UIElevator>(), (Args{c.floor, 3}));
        CloseAll();
    }
    // Unlike locks and boxes, the elevator leaves no partner behind.
    EXPECT_FALSE(Partner());
}

TEST_F(OpenGearTest, WhatIsNoKnownGearDoesNothing) {
    // Covers a gear of an odd kind, an id without a row, a gear without a record, an entity that
    // isn't a gear, and no target.
    const std::shared_ptr<IVisit> targets[] = {
        Visit(AddGear(7300, kOddGear)), Visit(AddGear(7301, 99999)),  // no row
        Visit(Entity::Create<Gear>()),  AddResource(7302, kCrate, 0), nullptr,
    };
    for (const auto& target : targets) hoster().OpenGear(target);
    EXPECT_FALSE(Opened<UIInventory>());
    EXPECT_FALSE(Opened<UIElevator>());
    EXPECT_FALSE(Partner());
    // No state change is waiting for an answer, so none was begun for these targets.
    EXPECT_TRUE(FortressManager::Instance().awaited().empty());
    // The free lock flips its state before any reply, so a wrongly accepted gear would show here
    // as 1.
    EXPECT_EQ(Record(std::dynamic_pointer_cast<Gear>(scene->FindEntity(7300)))->state(), 0);
}

}  // namespace
