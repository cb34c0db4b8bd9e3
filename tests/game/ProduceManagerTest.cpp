/*
 * Tests the manager that stands between the player's gestures on production stations and the
 * server. A gesture is checked against the local bag and station, then sent as a request; contents
 * change when a reply arrives. Most tests hand replies in directly with Deliver, while the last
 * two let a fake server answer over the network. Stations are scene entities found by uuid, and
 * the manager remembers one as current, which decides whether an update is announced.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "game/PropVO.h"
#include "scene/FriendSceneVO.h"
#include "support/game/ProduceTestSupport.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/gameplay/UIProduceHud.h"

namespace {

using namespace game_test;
using engine::Log;
using engine::LogLevel;
using proto::Message;

constexpr int64_t kStatueUuid = 7002;
const Stacks kRecipeMet = {{0, kWood, 3}, {1, kStone, 1}};

// The server's change of one bag slot: a stack of `count`, or none when 0.
proto::BagUpdateProto SlotChange(int64_t bag, int index, int id, int count) {
    proto::BagUpdateProto update;
    update.set_uuid(bag);
    // The change and removal lists hold the same entry type, so one pointer can fill either. A
    // removal still names the slot and item, with a count of 0.
    proto::ItemPosProto* entry = count > 0 ? update.add_changelist() : update.add_removelist();
    entry->set_index(index);
    entry->mutable_item()->set_id(id);
    entry->mutable_item()->set_count(count);
    return update;
}

class ProduceManagerTest : public ProduceTest {
protected:
    static ProduceManager& manager() { return ProduceManager::Instance(); }
};

TEST_F(ProduceManagerTest, GesturesAreCheckedLocallyAndOnlyThePassingOnesAreSent) {
    // Pocket slots 0 and 1 are occupied and 2 and 3 are empty; the cases below rely on this.
    LogIn({{0, kWood, 5}, {1, kStone, 2}});
    // Campfire: materials at 0 and 1, fuel at 2, products from 3.
    AddStation(kStationUuid, kCampfire, State({{1, kStone, 1}}, {{0, kPlank, 2}}));
    struct Case {
        const char* name;
        std::function<bool()> gesture;
        bool sent;
    };
    // A product may only go to an empty bag slot, while a material may also be taken to an
    // occupied one. Product slots accept nothing from a bag, and an empty source is refused in
    // both directions and inside the station.
    const Case cases[] = {
        {"put into a material slot", [] { return manager().AddProp(kStationUuid, 0, kPocketsUuid, 0); },
         true},
        {"put into a product slot", [] { return manager().AddProp(kStationUuid, 3, kPocketsUuid, 0); },
         false},
        {"put from an empty slot", [] { return manager().AddProp(kStationUuid, 0, kPocketsUuid, 3); }, false},
        {"take the product to an empty slot",
         [] { return manager().RemoveProp(kStationUuid, 3, kPocketsUuid, 2); }, true},
        {"take a product that is not there",
         [] { return manager().RemoveProp(kStationUuid, 4, kPocketsUuid, 2); }, false},
        {"take the product to a full slot",
         [] { return manager().RemoveProp(kStationUuid, 3, kPocketsUuid, 0); }, false},
        {"take a material to a full slot",
         [] { return manager().RemoveProp(kStationUuid, 1, kPocketsUuid, 0); }, true},
        {"take from an empty material slot",
         [] { return manager().RemoveProp(kStationUuid, 0, kPocketsUuid, 2); }, false},
        {"move inside the station", [] { return manager().ChangeProp(kStationUuid, 1, 0); }, true},
        {"move from an empty slot", [] { return manager().ChangeProp(kStationUuid, 0, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.gesture(), c.sent);
    }
    // Of the ten gestures, the four accepted ones appear in order. Putting in and taking out a
    // material use the same message, told apart by the last number, 0 for in and 1 for out. Taking
    // the product has its own message, which names no station slot.
    EXPECT_EQ(Sent(),
              (Requests{"CS_ChangeProduceProp(7001,0,1001,0,0)", "CS_GetProduceProp(7001,1001,2)",
                        "CS_ChangeProduceProp(7001,1,1001,0,1)", "CS_ChangeProducePropIndex(7001,1,0)"}));
    // Nothing changed locally.
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, 5}, {1, kStone, 2}}));
    EXPECT_EQ(Station()->state()->FindMaterial(1)->count(), 1);
}

TEST_F(ProduceManagerTest, GesturesOnStationsThatAreNotThereAreLoggedAndRefused) {
    LogIn({{0, kWood, 5}});
    // This has to run before EnterScene, as it covers the case where there is no scene to search.
    EXPECT_FALSE(manager().AddProp(kStationUuid, 0, kPocketsUuid, 0));  // no scene at all
    EnterScene(SceneType::HomeSelf);
    // The statue is a production entity in type, but its furniture has no production data. It
    // therefore passes the entity lookup and fails at the next check, with a different error.
    auto statue = Entity::Create<Produce>();
    statue->Init(std::make_shared<FurnitureVO>(Furniture(kStatueUuid, kStatue, nullptr)));
    SceneManager::Instance().scene()->AddEntity(statue);
    AddStation(kStationUuid, kWorkbench, nullptr);  // a station without a state yet
    Log::Capture log;
    EXPECT_FALSE(manager().AddProp(999, 0, kPocketsUuid, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entity that uuid = 999 in scene is null or not has data"));
    EXPECT_FALSE(manager().RemoveProp(kStatueUuid, 0, kPocketsUuid, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entity that uuid = 7002 in scene don't have produce info"));
    // The workbench exists but has received no state, so neither its material slot, its product
    // slot nor a move inside it has anything to work on.
    EXPECT_FALSE(manager().RemoveProp(kStationUuid, 0, kPocketsUuid, 1));
    EXPECT_FALSE(manager().RemoveProp(kStationUuid, 1, kPocketsUuid, 1));
    EXPECT_FALSE(manager().ChangeProp(kStationUuid, 0, 1));
    EXPECT_EQ(Sent(), Requests{});
}

TEST_F(ProduceManagerTest, OpeningAStationAsksForItsStateAndOpensTheInventoryOnIt) {
    LogIn({});
    EnterScene(SceneType::HomeSelf);
    auto statue = Entity::Create<Produce>();
    statue->Init(std::make_shared<FurnitureVO>(Furniture(kStatueUuid, kStatue, nullptr)));
    SceneManager::Instance().scene()->AddEntity(statue);
    // A container that is no station: opening it here must be ignored, like the statue and a null
    // pointer.
    const auto monster = AddContainer<FakeMonster>(kMonsterUuid, {});
    manager().OpenProduce(statue.get());
    manager().OpenProduce(monster.get());
    manager().OpenProduce(nullptr);
    // Ignored calls leave the current station at 0 and open no window.
    EXPECT_EQ(manager().current(), 0);
    EXPECT_EQ(UIManager::Instance().GetWindow<UIInventory>(), nullptr);

    const auto station = AddStation(kStationUuid, kCampfire, State({}));
    manager().OpenProduce(station.get());
    EXPECT_EQ(manager().current(), kStationUuid);
    const auto window = UIManager::Instance().GetWindow<UIInventory>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->data(), (Args{1, kStationUuid}));
    // The state is requested on opening even though the station already holds one. The single
    // entry also shows that the three ignored calls sent nothing.
    EXPECT_EQ(Sent(), (Requests{"CS_UpdateProduce(7001)"}));
}

TEST_F(ProduceManagerTest, StatesReachTheirStationAndOnlyTheCurrentOneIsAnnounced) {
    AddStation(kStationUuid, kCampfire, State({}));
    AddStation(kStatueUuid, kWorkbench, State({}));
    // Makes the campfire the current station; the workbench under the other uuid stays in the
    // background.
    manager().Interact(kStationUuid);
    EventRecorder updated(EventConst::SCENE_UPDATE_PRODUCE);
    Message::SC_UpdateProduce other;
    other.set_uuid(kStatueUuid);
    *other.mutable_state() = *State({{0, kWood, 1}});
    Deliver(other);
    // The background station still takes its new state. Only the announcement is held back.
    EXPECT_TRUE(Station(kStatueUuid)->state()->isProducing());
    EXPECT_EQ(updated.count(), 0u);

    Message::SC_UpdateProduce current;
    current.set_uuid(kStationUuid);
    *current.mutable_state() = *State({{0, kWood, 1}}, {}, 1, 0, 5, 30);
    Deliver(current);
    EXPECT_TRUE(Station()->state()->isProducing());
    ASSERT_EQ(updated.count(), 1u);
    EXPECT_EQ(updated.calls()[0], (Args{kStationUuid}));

    // Without a state, or for no station: nothing changes, nothing breaks.
    current.clear_state();
    // A message without a state must not wipe the one the station has: it goes on producing, and
    // the event count stays at 1.
    Deliver(current);
    EXPECT_TRUE(Station()->state()->isProducing());
    Log::Capture log;
    // A help reply also carries a uuid and a state, so an unknown station in it is logged like one
    // in a normal update.
    Message::SC_HelpFriend stray;
    stray.set_uuid(999);
    *stray.mutable_state() = *State({});
    Deliver(stray);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entity that uuid = 999"));
    EXPECT_EQ(updated.count(), 1u);
}

TEST_F(ProduceManagerTest, ItemRepliesApplyTheBagAndTheStateTheyCarryWhateverTheCode) {
    LogIn({{0, kWood, 5}});
    AddStation(kStationUuid, kCampfire, State({{0, kWood, 1}}));
    struct Case {
        const char* name;
        int code;
        bool bag;
        bool state;
        int pocketWood;   // after the reply
        int stationWood;  // in material slot 0
    };
    // The cases run on one station and one bag and build on each other. "No bag" expects the 1
    // wood left by the case before, and "no state" expects the station's 5 from the case before
    // that change. Code 7 makes no difference: bag and state are applied as sent.
    const Case cases[] = {
        {"both", 0, true, true, 2, 3},
        {"both, refused", 7, true, true, 1, 4},
        {"no bag", 0, false, true, 1, 5},
        {"no state", 0, true, false, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message::SC_ChangeProduceProp reply;
        reply.set_code(c.code);
        reply.set_uuid(kStationUuid);
        // When the expected count is 0, the update becomes a removal of the slot, as in the last
        // case.
        if (c.bag) *reply.mutable_bag() = SlotChange(kPocketsUuid, 0, kWood, c.pocketWood);
        if (c.state) *reply.mutable_state() = *State({{0, kWood, c.stationWood}});
        Deliver(reply);
        EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), c.pocketWood);
        EXPECT_EQ(Station()->state()->FindMaterial(0)->count(), c.stationWood);
    }
    // Taking a product is answered with the same pair of bag and state. The last case above
    // emptied the wood slot, so the plank is then the only stack in the pockets.
    Message::SC_GetProduceProp taken;
    taken.set_code(0);
    taken.set_uuid(kStationUuid);
    *taken.mutable_bag() = SlotChange(kPocketsUuid, 2, kPlank, 1);
    *taken.mutable_state() = *State({{0, kWood, 5}});
    Deliver(taken);
    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{2, kPlank, 1}}));
    EXPECT_EQ(Station()->state()->product, nullptr);
}

TEST_F(ProduceManagerTest, HelpGoesOnlyFromAFriendsHomeWithHelpsLeftOnBothSides) {
    struct Case {
        const char* name;
        SceneType type;
        int helpCount;
        int friendHelpCount;
        const char* log;
        bool sent;
    };
    // Both counters must be above 0, and 1 on each side is enough. The two refusals for lack of
    // helps each log their own message; the player's own home is refused without an expected one.
    const Case cases[] = {
        {"own home", SceneType::HomeSelf, 3, 3, nullptr, false},
        {"no helps left to give", SceneType::HomeFriend, 0, 3, "帮助好友次数达到上限", false},
        {"no helps left to take", SceneType::HomeFriend, 3, 0, "好友被帮助次数达到上限", false},
        {"helps on both sides", SceneType::HomeFriend, 1, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterScene(c.type);
        // The scene data carries both help counters and the friend's id 88, which has to appear in
        // the request.
        SceneManager::Instance().scene()->setData(
            std::make_shared<FriendSceneVO>(SceneProto{}, c.helpCount, c.friendHelpCount, 88));
        const auto station = AddStation(kStationUuid, kCampfire, State(kRecipeMet, {}, 0, 0, 5, 30));
        Log::Capture log;
        // Goes through the station's button when it has a display, and otherwise calls the manager
        // directly. Both ways must give the same outcome.
        if (station->hud()) {
            station->hud()->OnAccelerateClick();
        } else {
            manager().HelpFriend(88, kStationUuid);
        }
        EXPECT_TRUE(!c.log || log.Contains(LogLevel::Info, c.log));
        EXPECT_EQ(Sent(), c.sent ? Requests{"CS_HelpFriend(88,7001)"} : Requests{});
        // Dropping the scene lets the next case add a station under the same uuid to a fresh one.
        SceneManager::Instance().setScene(nullptr);
    }
}

TEST_F(ProduceManagerTest, AStationOpenedOverTheNetworkProducesAndAsksOnceWhenTheProductIsDue) {
    int asked = 0;
    // Plays the server: it answers each state request, but only the first answer brings a state.
    // That makes a repeated request visible, because no later reply would restart the clock.
    server.On<Message::CS_UpdateProduce>(
        [&asked](const Message::CS_UpdateProduce& request, testing_support::FakeGameServer::Reply& reply) {
            Message::SC_UpdateProduce answer;
            answer.set_uuid(request.uuid());
            // The first answer starts a product of 5 seconds; later ones carry no state.
            if (asked++ == 0)
                *answer.mutable_state() = *State({{0, kWood, 3}, {1, kStone, 1}, {2, kWood, 1}});
            reply.Add(answer);
        });
    LogIn({});
    const auto station = AddStation(kStationUuid, kCampfire, nullptr);
    manager().OpenProduce(station.get());
    // The station starts without a state, so the pointer is tested before it is used while the
    // reply is on its way.
    ASSERT_TRUE(StepUntil([&] { return Station()->state() && Station()->state()->isProducing(); }));
    const auto state = Station()->state();
    EXPECT_EQ(state->produceConfigTime, 5);
    // The server clock may have moved on a second while the reply was on its way.
    const int left = state->produceLeftTime();
    ASSERT_GE(left, 4);
    // Stops one second short of the due time, so the next single second is the one that must end
    // the timer. With 5 seconds left this runs 4 and then 1.
    TickSeconds(left - 1);
    EXPECT_TRUE(state->timerRunning());
    TickSeconds(1);
    EXPECT_FALSE(state->timerRunning());
    TickSeconds(20);  // the clock waits for a state that does not come
    // One request comes from opening the station and one from the product falling due. The 20
    // further seconds add none.
    EXPECT_EQ(Sent(), (Requests{"CS_UpdateProduce(7001)", "CS_UpdateProduce(7001)"}));
}

TEST_F(ProduceManagerTest, PuttingAnItemInOverTheNetworkUpdatesTheBagAndTheStation) {
    // The answer empties the bag slot named in the request and puts 5 wood into the named station
    // slot, so a wrong index in the request would show in the final contents.
    server.On<Message::CS_ChangeProduceProp>(
        [](const Message::CS_ChangeProduceProp& request, testing_support::FakeGameServer::Reply& reply) {
            Message::SC_ChangeProduceProp answer;
            answer.set_uuid(request.uuid());
            *answer.mutable_bag() = SlotChange(request.bagid(), request.bagindex(), kWood, 0);
            *answer.mutable_state() = *State({{request.index(), kWood, 5}});
            reply.Add(answer);
        });
    LogIn({{1, kWood, 5}});
    AddStation(kStationUuid, kWorkbench, State({}));
    EventRecorder updated(EventConst::SCENE_UPDATE_PRODUCE);
    // Without this the station would not be current, its update would not be announced, and the
    // wait below would not succeed.
    manager().Interact(kStationUuid);
    // True means the request was sent, not that the item has moved. Bag and station change when
    // the reply is handled, which is why the contents are compared after the event.
    ASSERT_TRUE(manager().AddProp(kStationUuid, 0, kPocketsUuid, 1));
    ASSERT_TRUE(StepUntil([&] { return updated.count() == 1; }));
    EXPECT_EQ(Contents(kPocketsUuid), Stacks{});
    EXPECT_EQ(Station()->state()->FindMaterial(0)->count(), 5);
    EXPECT_TRUE(Station()->state()->isProducing());
}

}  // namespace
