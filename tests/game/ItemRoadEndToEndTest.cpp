/*
 * Runs the item operations against the fixture's HTTP server and steps frames until the expected
 * traffic or event is seen. SetUp logs in with three pocket stacks and waits for the login and the
 * friends request, so a test can count posts from there. One test then makes four local changes
 * and reads the single post that carries them; the other scripts the server's answer and follows
 * it into the bags, the window and the scene.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "framework/EventConst.h"
#include "game/AccountEvent.h"
#include "support/game/ItemTestSupport.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIInventory.h"

namespace {

using namespace game_test;
using proto::Message;
using T = ItemDragType;

// The item operations' road over real HTTP: local changes first, one post with every request, and the
// server's take-all reply emptying a monster on a later frame.
class ItemRoadEndToEndTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        auto reply = LoginReply();
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag,
             {{0, kPlank, 7}, {1, kPlank, 8}, {2, kBread, 3}});
        server.Answer<Message::CS_Login>(reply);
        EventRecorder success(AccountEvent::LOGIN_SUCCESS);
        Account::Instance().Login();
        ASSERT_TRUE(StepUntil([&] { return success.count() == 1; }));
        // The friends request follows the login by itself. Waiting for it keeps its post out of
        // the counts that a test takes afterwards.
        ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_ReqFriends>().empty(); }));
    }
};

TEST_F(ItemRoadEndToEndTest, FourOperationsChangeTheBagsAtOnceAndTravelInOnePost) {
    EventRecorder refresh(EventConst::INVENTORY_REFRESH_ITEM);
    const size_t postsBefore = server.postCount();

    // Stacks hold ten planks: dragging 7 onto 8 leaves 5 in slot 0 and 10 in slot 1. The split
    // turns the 10 into 5 and 5, with slot 3 the first free one, the bread goes from 3 to 2, and
    // the drop clears the 5 left in slot 0.
    ASSERT_TRUE(items().Dragin(kPocketsUuid, 0, T::Pockets, kPocketsUuid, 1, T::Pockets));
    items().Select(kPocketsUuid, 1, true, T::Pockets);
    ASSERT_TRUE(items().Split());
    ASSERT_TRUE(items().Use(kPocketsUuid, 2, T::Pockets));
    items().Select(kPocketsUuid, 0, true, T::Pockets);
    ASSERT_TRUE(items().Drop());

    EXPECT_EQ(Contents(kPocketsUuid), (Stacks{{1, kPlank, 5}, {2, kBread, 2}, {3, kPlank, 5}}));
    // The second number is the slot: the drag touches 1 then 0, the split 1 then 3, the use 2 and
    // the drop 0.
    const std::vector<std::pair<int, int>> slots{{0, 1}, {0, 0}, {0, 1}, {0, 3}, {0, 2}, {0, 0}};
    EXPECT_EQ(refresh.Slots(), slots);
    EXPECT_EQ(server.postCount(), postsBefore);  // the requests wait for the batch

    ASSERT_TRUE(StepUntil([&] { return server.postCount() > postsBefore; }));
    const auto posts = server.posts();
    ASSERT_EQ(posts.size(), postsBefore + 1);
    const auto& post = posts.back();
    EXPECT_TRUE(post.framesComplete);
    Requests sent;
    // A frame without a request becomes "?", so the comparison fails with a readable list and no
    // null is dereferenced.
    for (const auto& frame : post.frames) sent.push_back(frame.request ? Describe(*frame.request) : "?");
    EXPECT_EQ(sent, (Requests{"CS_DragItem(1001,0,1001,1)", "CS_SplitItem(1001,1)", "CS_UseItem(1001,2)",
                              "CS_DropItem(1001,0)"}));
}

TEST_F(ItemRoadEndToEndTest, ATakeAllThatEmptiesAMonsterTakesItOutOfTheSceneOnALaterFrame) {
    server.On<Message::CS_TakeAll>([](const Message::CS_TakeAll& request, auto& reply) {
        Message::SC_TakeAll answer;
        proto::BagUpdateProto* loot = answer.add_updatelist();
        // The loot bag is named by the uuid in the request. The wood then goes to pocket slot 3,
        // the first one free after the login's three stacks.
        loot->set_uuid(request.uuid());
        AddEntry(loot->mutable_removelist(), 0, kWood, 4);
        proto::BagUpdateProto* pockets = answer.add_updatelist();
        pockets->set_uuid(kPocketsUuid);
        AddEntry(pockets->mutable_addlist(), 3, kWood, 4);
        reply.Add(answer);
    });
    FakeScene& scene = EnterScene();
    const auto player = AddPlayer();
    const auto monster = AddContainer<FakeMonster>(kMonsterUuid, {{0, kWood, 4}});
    items().Interact(kMonsterUuid, T::Box);
    UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{3, kMonsterUuid});
    EventRecorder minimap(EventConst::MINIMAP_ICON_REFRESH);

    items().TakeAll();
    const int64_t asked = engine::Time::frameCount();
    EXPECT_EQ(Contents(kMonsterUuid), (Stacks{{0, kWood, 4}}));  // nothing moves before the reply

    int64_t handled = -1;
    ASSERT_TRUE(StepUntil([&] {
        // The frame on which the minimap event is first seen. Being greater than asked, it shows
        // that the reply was not handled inside TakeAll.
        if (minimap.count() > 0) handled = engine::Time::frameCount();
        return handled >= 0;
    }));
    EXPECT_GT(handled, asked);
    EXPECT_EQ(minimap.calls()[0][0].GetLong(), kMonsterUuid);
    EXPECT_EQ(minimap.calls()[0][1].GetInt(), 2);
    EXPECT_EQ(UIManager::Instance().layerWindow(UILayer::Main), nullptr);
    EXPECT_EQ(player->visit(), nullptr);
    EXPECT_EQ(monster->visitExits, 1);
    EXPECT_EQ(scene.FindEntity(kMonsterUuid), nullptr);
    EXPECT_EQ(Contents(kPocketsUuid),
              (Stacks{{0, kPlank, 7}, {1, kPlank, 8}, {2, kBread, 3}, {3, kWood, 4}}));
    EXPECT_EQ(server.Requests<Message::CS_TakeAll>().size(), 1u);
    EXPECT_EQ(server.Requests<Message::CS_TakeAll>()[0].uuid(), kMonsterUuid);
}

}  // namespace
