/*
 * Opens containers against a test server and follows the round trip: OpenBox on the hoster sends a
 * request with the uuid, the reply brings the bag, and then the inventory window opens on it. The
 * tests put entities into the scene, wait on the shared reply counter, and read the window's
 * arguments, the partner and the requests sent. The counter keeps growing through a test, so most
 * waits aim at its current value plus one. The window is closed between cases, because one left
 * open would satisfy or spoil the checks of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "framework/EventConst.h"
#include "support/entity/InteractionTest.h"
#include "ui/gameplay/UIInventory.h"

namespace {

using namespace interaction_test;
using game_test::EventRecorder;
using game_test::kWood;
using proto::Message;
using Stacks = std::vector<std::tuple<int, int, int>>;

class OpenBoxTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        // Built after the base set-up and anew for each test, so a test can count replies from
        // zero, as the wait for 1 after a first opening does.
        handled = std::make_unique<Handled<Message::SC_OpenBox>>();
    }

    // Every kind of container, as the scene holds it.
    struct Kind {
        const char* what;
        // The fixture comes in as an argument because Kinds() is static and the lambdas capture
        // nothing.
        std::function<std::shared_ptr<IVisit>(OpenBoxTest&, int64_t)> add;
    };
    static std::vector<Kind> Kinds() {
        return {
            {"a field box",
             [](OpenBoxTest& t, int64_t uuid) { return Visit(t.AddResource(uuid, kCrate, 0)); }},
            {"a home storage box",
             [](OpenBoxTest& t, int64_t uuid) { return Visit(t.AddFurniture(uuid, true)); }},
            {"a monster's body", [](OpenBoxTest& t, int64_t uuid) { return Visit(t.AddMonster(uuid)); }},
            {"a player's body", [](OpenBoxTest& t, int64_t uuid) { return Visit(t.AddCorpse(uuid)); }},
            {"an unlocked lockable box",
             [](OpenBoxTest& t, int64_t uuid) { return Visit(t.AddGear(uuid, kStrongbox, 1)); }},
        };
    }
    // Gives the lambdas one return type whatever the entity class. A bare nullptr can't go through
    // it, since T could not be deduced, so target lists name nullptr directly.
    template <class T>
    static std::shared_ptr<IVisit> Visit(const std::shared_ptr<T>& entity) {
        return entity;
    }
    static void CloseInventory() { UIManager::Instance().Do<UIInventory>(UICmd::Close); }
    // Fetches a fresh box and waits for its reply: every request made before it has been answered then.
    void Fence(int64_t uuid) {
        // Read before the request goes out, so the wait ends on this box's own reply. An assertion
        // that fails here leaves the helper but not the calling test.
        const size_t before = handled->count();
        hoster().OpenBox(Visit(AddResource(uuid, kCrate, 0)));
        ASSERT_TRUE(Until(*handled, before + 1));
        CloseInventory();
    }
    // Lists the uuids in the order the server recorded the requests. After a Fence, an exact
    // comparison with this list also proves that nothing else was asked for.
    std::vector<int64_t> Asked() const {
        std::vector<int64_t> uuids;
        for (const auto& request : server.Requests<Message::CS_OpenBox>()) uuids.push_back(request.uuid());
        return uuids;
    }

    std::unique_ptr<Handled<Message::SC_OpenBox>> handled;
};

TEST_F(OpenBoxTest, TheFirstOpeningFetchesTheBagAndOpensTheContainerPanelOnIt) {
    // Set once for the whole loop: each of the kinds is answered with the same two pieces of wood
    // in slot 0.
    SetBox({{0, kWood, 2}});
    int64_t uuid = 900;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.what);
        // The increment comes first, so the kinds get 901, 902 and so on. The field box leads the
        // list and is therefore 901, which the lookup after the loop depends on.
        const auto visit = kind.add(*this, ++uuid);
        // A new recorder for each kind keeps the expected count at 1 instead of letting it add up
        // over the loop.
        EventRecorder opened(EventConst::SCENE_OPEN_BOX);
        hoster().OpenBox(visit);
        EXPECT_FALSE(Opened<UIInventory>()) << "not before the bag is there";
        // The target is computed after the request was sent. This holds as long as OpenBox doesn't
        // handle the reply itself; if it did, the wait would be for a second reply that nobody
        // asked for.
        ASSERT_TRUE(Until(*handled, handled->count() + 1));
        EXPECT_EQ(Asked().back(), uuid);
        EXPECT_EQ(Contents(uuid), (Stacks{{0, kWood, 2}}));
        EXPECT_EQ(Partner(), std::make_pair(uuid, ItemDragType::Box));
        ASSERT_EQ(opened.count(), 1u);
        EXPECT_EQ(opened.calls()[0], (Args{uuid}));
        EXPECT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Box, uuid}));
        CloseInventory();
    }
    // The opened flag sits in the resource's own record, so it is checked for the field box alone.
    const auto crate = std::dynamic_pointer_cast<ResourceVO>(scene->FindEntity(901)->data());
    EXPECT_EQ(crate->proto()->isopened(), 1);
}

TEST_F(OpenBoxTest, AContainerWhoseBagIsHeldOpensAtOnceWithoutARequest) {
    SetBox({{1, kWood, 4}});
    const auto body = Visit(AddMonster(950));
    hoster().OpenBox(body);
    ASSERT_TRUE(Until(*handled, 1));
    CloseInventory();
    // Closing the window also drops the partner, so the partner found after the second opening
    // must come from that opening.
    EXPECT_FALSE(Partner());

    // Starts after the first opening, whose announcement would otherwise be counted.
    EventRecorder opened(EventConst::SCENE_OPEN_BOX);
    hoster().OpenBox(body);
    EXPECT_EQ(Opened<UIInventory>(), (Args{InventoryMode::Box, int64_t{950}}));
    EXPECT_EQ(Partner(), std::make_pair(int64_t{950}, ItemDragType::Box));
    EXPECT_EQ(opened.count(), 0u) << "only a fetched bag is announced";
    CloseInventory();
    // A missing request can't be waited for. The fence sends one more and waits for its answer, so
    // a wrongly repeated request for 950 would stand between 950 and 951 in the list.
    Fence(951);
    EXPECT_EQ(Asked(), (std::vector<int64_t>{950, 951}));
}

TEST_F(OpenBoxTest, AnEmptyBodyStopsBeingVisitedAndOpensNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<IVisit> visit;
        bool opens;
    };
    const auto player = AddPlayer();
    // Built by hand instead of with AddMonster, because the test needs a FakeMonster, which counts
    // the ends of its visits.
    auto record = std::make_shared<proto::MonsterProto>();
    record->set_uuid(960);
    const auto monster = Add<game_test::FakeMonster>(std::make_shared<MonsterVO>(record));
    const Case cases[] = {{"a monster's body", Visit(monster), false},
                          {"a player's body", Visit(AddCorpse(961)), false},
                          {"a field box", Visit(AddResource(962, kCrate, 0)), true}};
    // SetBox is not called, so the openings run on the fixture's default box. The two bodies lose
    // their interactive flag and show no window, while the field box opens under the same
    // conditions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched on beforehand, so that finding it off after the reply shows that the reply
        // changed it.
        c.visit->setInteractive(true);
        hoster().OpenBox(c.visit);
        ASSERT_TRUE(Until(*handled, handled->count() + 1));
        EXPECT_EQ(c.visit->interactive(), c.opens);
        EXPECT_EQ(Opened<UIInventory>().has_value(), c.opens);
        EXPECT_EQ(Partner().has_value(), c.opens);
        CloseInventory();
    }
    EXPECT_EQ(monster->visitExits, 1) << "its ring ends with the visit";
    EXPECT_EQ(player->visit(), nullptr);
}

TEST_F(OpenBoxTest, RepliesThatCannotOpenAnythingAreLoggedAndOpenNothing) {
    struct Case {
        const char* what;
        int64_t uuid;
        int code;
        bool bag;
        std::string error;
    };
    // Prepares the entities the replies name: furniture that has no bag, an entity whose data is
    // null, and an ordinary monster. The uuid 4444 is left without an entity on purpose.
    AddFurniture(970, false);
    scene->AddEntity(Entity::Create<game_test::FakeEntity>(971, nullptr));
    AddMonster(972);
    const Case cases[] = {
        {"a refused opening", 972, 5, true, ""},
        {"a reply without a bag", 972, 0, false, "SC_OpenBox without bag data"},
        {"an unknown uuid", 4444, 0, true, "entity that uuid = 4444 in scene is null or not has data"},
        {"an entity without data", 971, 0, true, "entity that uuid = 971 in scene is null or not has data"},
        {"furniture without a bag", 970, 0, true, "entity that uuid = 970 in scene don't have bag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One capture for each case, so a message logged by an earlier reply can't satisfy a later
        // check.
        engine::Log::Capture log;
        EventRecorder opened(EventConst::SCENE_OPEN_BOX);
        Message::SC_OpenBox reply;
        reply.set_code(c.code);
        reply.set_uuid(c.uuid);
        // The refused reply carries a bag as well, so its code alone has to keep the bag from
        // being used.
        if (c.bag) *reply.mutable_bag() = *game_test::Bag(c.uuid, game_test::kBoxBag, {{0, kWood, 1}});
        // Handed straight to the client without a request before it, which allows uuids and
        // contents that an ordinary opening would not produce.
        Deliver(reply);
        if (c.error.empty())
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        else
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_FALSE(Opened<UIInventory>());
        EXPECT_FALSE(Partner());
        EXPECT_EQ(opened.count(), 0u);
    }
    // Two of the replies named this monster, one refused and one without a bag. Neither may leave
    // a bag on its record, or a later opening would skip the request.
    EXPECT_FALSE(std::dynamic_pointer_cast<MonsterVO>(scene->FindEntity(972)->data())->hasBag());
}

TEST_F(OpenBoxTest, WhatIsNoContainerIsNotOpened) {
    // Each target fails in another way: a resource that is no box, furniture without a bag, a
    // monster carrying a foreign kind of record, a body with no record, and no target at all.
    const std::shared_ptr<IVisit> targets[] = {
        Visit(AddResource(980, kPine, 3)),
        Visit(AddFurniture(981, false)),
        Visit(Add<Monster>(std::make_shared<game_test::FakeBoxVO>(982))),
        Visit(Entity::Create<Corpse>()),  // a body without its record
        nullptr,
    };
    for (const auto& target : targets) hoster().OpenBox(target);
    EXPECT_FALSE(Opened<UIInventory>());
    EXPECT_FALSE(Partner());
    // Flushes out requests the targets might have caused; the list must then hold the fence's uuid
    // alone.
    Fence(984);
    EXPECT_EQ(Asked(), (std::vector<int64_t>{984}));
}

}  // namespace
