#include <gtest/gtest.h>

#include "config/ErrorCodeConfig.h"
#include "config/TextConfig.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PropVO.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using proto::Message;
using testing_support::FakeGameServer;

// One request's road: a craft changes the local bags at once, raises its events, reaches the server as one
// post, and the server's refusal reaches the item manager on a later frame without undoing anything.
class CraftRoadEndToEndTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        ErrorCodeConfig::Instance().Initialize(R"({"errorcodes":[{"code":7,"text":"CRAFT_REFUSED"}]})");
        TextConfig::Instance().Initialize(
            R"({"texts":[{"ID":"CRAFT_REFUSED","VALUE_EN":"The workbench refused"}]})");
        auto reply = LoginReply();
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag,
             {{0, kStone, 1}, {1, kWood, 3}, {2, kWood, 4}});
        server.Answer<Message::CS_Login>(reply);
        Message::SC_CraftItem refused;
        refused.set_code(7);
        server.Answer<Message::CS_CraftItem>(refused);

        EventRecorder success(AccountEvent::LOGIN_SUCCESS);
        Account::Instance().Login();
        ASSERT_TRUE(StepUntil([&] { return success.count() == 1; }));
        ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_ReqFriends>().empty(); }));
    }
    std::shared_ptr<PropVO> Pocket(int index) { return InventoryManager::Instance().pockets()->Find(index); }
};

TEST_F(CraftRoadEndToEndTest, ACraftChangesTheBagsFirstAndItsRefusalArrivesOnALaterFrame) {
    EventRecorder refresh(EventConst::INVENTORY_REFRESH_ITEM);
    EventRecorder crafted(EventConst::BLUEPRINTS_CRAFT);
    const size_t postsBefore = server.postCount();

    ASSERT_TRUE(ItemManager::Instance().Craft(1));  // a chest from 3 wood
    const int64_t craftFrame = engine::Time::frameCount();

    // Local first: the first wood stack is used up and the chest takes its slot, announced as it happens.
    EXPECT_EQ(Pocket(1)->id(), kChest);
    EXPECT_EQ(Pocket(2)->count(), 4);
    EXPECT_EQ(refresh.Slots(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}}));
    EXPECT_EQ(crafted.count(), 1u);
    EXPECT_EQ(server.postCount(), postsBefore);  // the request waits for the batch

    // The reply is handed out by a frame after the craft; its code shows the table's text.
    engine::Log::Capture log;
    int64_t handledFrame = -1;
    ASSERT_TRUE(StepUntil([&] {
        if (log.Contains(engine::LogLevel::Error, "建造出错")) handledFrame = engine::Time::frameCount();
        return handledFrame >= 0;
    }));
    EXPECT_GT(handledFrame, craftFrame);
    EXPECT_EQ(LastFloatTip(), std::optional<std::string>("The workbench refused"));

    // One post, holding the craft request alone, carrying the blueprint id.
    const auto posts = server.posts();
    ASSERT_EQ(posts.size(), postsBefore + 1);
    const FakeGameServer::Post& post = posts.back();
    EXPECT_TRUE(post.framesComplete);
    ASSERT_EQ(post.frames.size(), 1u);
    EXPECT_EQ(post.frames[0].msgId, MessageUtil::ToID<Message::CS_CraftItem>());
    EXPECT_EQ(static_cast<const Message::CS_CraftItem&>(*post.frames[0].request).id(), 1);
    EXPECT_EQ(*post.Field("guid"), "4242");

    // Nothing is rolled back.
    EXPECT_EQ(Pocket(1)->id(), kChest);
    EXPECT_EQ(InventoryManager::Instance().GetCount(kWood), 4);
}

}  // namespace
