/*
 * Follows a gathering swing from the local step count to the server's reply. Collect lowers the
 * resource's step at once and sends CS_Collect; the SC_Collect reply then fills the bags, wears
 * the tool and pays experience when granted, or gives the step back when refused. The tests hold
 * on to the resource's record and step frames until a counter of handled replies reaches the
 * expected number.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "support/entity/InteractionTest.h"

namespace {

using namespace interaction_test;
using game_test::kAxe;
using game_test::kPocketsUuid;
using game_test::kWood;
using proto::Message;
using Stacks = std::vector<std::tuple<int, int, int>>;

class CollectTest : public InteractionTest {
protected:
    static int Axe() {
        const auto axe = InventoryManager::Instance().equips()->Find(4);
        return axe ? axe->count() : 0;
    }
    static int64_t Exp() { return Account::Instance().exp; }
};

TEST_F(CollectTest, ASwingLowersTheStepAtOnceAndItsReplyFillsTheBagsWearsTheToolAndPays) {
    struct Case {
        const char* what;
        int id;
        int64_t exp;
        int wear;
    };
    const Case cases[] = {{"a tree felled with the axe", kPine, 5, 1},
                          {"a bush picked by hand", kBerry, 2, 0}};
    Handled<Message::SC_Collect> handled;
    int64_t uuid = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto resource = AddResource(++uuid, c.id, 3);
        const auto record = std::dynamic_pointer_cast<ResourceVO>(resource->data());
        const int64_t exp = Exp();
        const int axe = Axe();
        hoster().Collect(uuid);
        EXPECT_EQ(record->step, 2) << "lowered before the server answers";
        // The target is one more than the replies handled so far, because the counter runs on
        // across the cases.
        ASSERT_TRUE(Until(handled, handled.count() + 1));

        const auto sent = server.Requests<Message::CS_Collect>().back();
        EXPECT_EQ(sent.uuid(), uuid);
        EXPECT_EQ(sent.mapid(), 0);
        EXPECT_EQ(record->step, 2) << "a granted swing keeps the local count";
        EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{0, kWood, wood.load()}}));
        EXPECT_EQ(Axe(), axe - c.wear);
        EXPECT_EQ(Exp(), exp + c.exp);
    }
}

TEST_F(CollectTest, ARefusedSwingGivesTheStepBackAndChangesNothingElse) {
    // A nonzero code makes the reply a refusal.
    collectCode = 7;
    const auto tree = AddResource(600, kPine, 1);
    const auto record = std::dynamic_pointer_cast<ResourceVO>(tree->data());
    Handled<Message::SC_Collect> handled;
    hoster().Collect(600);
    EXPECT_EQ(record->step, 0);
    tree->setInteractive(false);  // as the exhausting swing leaves it
    ASSERT_TRUE(Until(handled, 1));
    // The step goes from 1 to 0 and back to 1, and the tree turns interactive again so that the
    // step given back can be used.
    EXPECT_EQ(record->step, 1);
    EXPECT_TRUE(tree->interactive());
    EXPECT_TRUE(Contents(kPocketsUuid).empty());
    EXPECT_EQ(Axe(), 10);
    EXPECT_EQ(Exp(), 10);
}

// The swings of a tree go out before their replies come back, and the last one takes it out of the scene.
TEST_F(CollectTest, RepliesForAFelledTreeStillPayOrChangeNothingWhenRefused) {
    struct Case {
        int code;
        int wear;
        int64_t exp;
        size_t stacks;
    };
    int64_t uuid = 700;
    // The refused round runs first, while the pockets are still empty. The granted one costs three
    // wear and pays 3 * 5 = 15.
    for (const Case& c : {Case{4, 0, 0, 0}, Case{0, 3, 15, 1}}) {
        SCOPED_TRACE(c.code);
        collectCode = c.code;
        const auto tree = AddResource(++uuid, kPine, 3);
        const auto record = std::dynamic_pointer_cast<ResourceVO>(tree->data());
        const int axe = Axe();
        const int64_t exp = Exp();
        Handled<Message::SC_Collect> handled;
        // No frame runs between the swings, so the step falls from 3 to 0 before a reply is waited
        // for.
        for (int swing = 0; swing < 3; ++swing) hoster().Collect(uuid);
        EXPECT_EQ(record->step, 0);
        // Taken out before the replies are waited for; the test's own pointer keeps the record
        // readable.
        scene->RemoveEntity(tree);
        ASSERT_TRUE(Until(handled, 3));
        EXPECT_EQ(Axe(), axe - c.wear);
        EXPECT_EQ(Exp(), exp + c.exp);
        EXPECT_EQ(Contents(kPocketsUuid).size(), c.stacks);
        EXPECT_EQ(record->step, 0) << "nothing to give back to";
    }
    EXPECT_EQ(server.Requests<Message::CS_Collect>().size(), 6u);
}

TEST_F(CollectTest, RepliesNoResourceCanPayForOnlyUpdateTheBags) {
    struct Case {
        const char* what;
        int64_t uuid;
        int code;
        int slot;
        Stacks pockets;
    };
    const auto stray = AddResource(801, 999999, 2);  // no row
    const auto record = std::dynamic_pointer_cast<ResourceVO>(stray->data());
    // One swing takes the step from 2 to 1, so a step wrongly given back by a later reply would
    // show as 2 at the end.
    hoster().Collect(801);
    EXPECT_EQ(record->step, 1);
    // The refused reply carries an entry for slot 2 that must not show up, while the two granted
    // ones add slots 1 and 3 even though no resource row backs them.
    const Case cases[] = {
        {"an unknown uuid, granted", 4444, 0, 1, {{1, kWood, 2}}},
        {"an unknown uuid, refused", 4445, 3, 2, {{1, kWood, 2}}},
        {"a resource without a row", 801, 0, 3, {{1, kWood, 2}, {3, kWood, 2}}},
    };
    engine::Log::Capture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Message::SC_Collect reply;
        reply.set_code(c.code);
        reply.set_uuid(c.uuid);
        proto::BagUpdateProto* pockets = reply.add_updatelist();
        pockets->set_uuid(kPocketsUuid);
        game_test::AddEntry(pockets->mutable_addlist(), c.slot, kWood, 2);
        Deliver(reply);
        EXPECT_EQ(Contents(kPocketsUuid), c.pockets);
        EXPECT_EQ(Axe(), 10);
        EXPECT_EQ(Exp(), 10);
    }
    EXPECT_EQ(record->step, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
