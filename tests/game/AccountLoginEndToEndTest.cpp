#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/Device.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "game/EquipVO.h"
#include "game/InventoryManager.h"
#include "game/PlayerVO.h"
#include "game/PropVO.h"
#include "net/MessageUtil.h"
#include "scene/SceneManager.h"
#include "scene/WorldManager.h"
#include "sdk/SDKManager.h"
#include "social/ChatManager.h"
#include "support/game/GameNetTestSupport.h"

namespace {

using namespace game_test;
using proto::Message;
using testing_support::FakeGameServer;

// A guest on a fresh device logs in over real HTTP and is taken for a new player.
class AccountLoginEndToEndTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        Device::SetGameVersion("1.4.2");
        ChatManager::Instance().Init();
        auto reply = LoginReply(4242);
        reply.set_isnew(1);
        reply.set_allowchat(1);
        reply.set_energy(80);
        Fill(reply.mutable_player()->mutable_equips(), kEquipsUuid, kEquipBag, {{4, kAxe, 42}});
        Fill(reply.mutable_pockets(), kPocketsUuid, kPocketsBag,
             {{0, kWood, 5}, {1, 777777, 1}, {3, kBread, 2}});
        Fill(reply.mutable_backpack(), kBackpackUuid, kBackpackBag, {{2, kStone, 6}});
        server.Answer<Message::CS_Login>(reply);
        Message::SC_Mail_Sync sync;
        sync.set_unreadmailcount(2);
        server.Answer<Message::CS_Mail_Sync>(sync);
    }
    void TearDown() override {
        Device::Reset();
        GameNetTest::TearDown();
    }
    // The post that carried a frame of type T.
    template <class T>
    const FakeGameServer::Post* PostWith(const std::vector<FakeGameServer::Post>& posts) const {
        const uint32_t id = MessageUtil::ToID<T>();
        for (const auto& post : posts) {
            for (const auto& frame : post.frames) {
                if (frame.msgId == id) return &post;
            }
        }
        return nullptr;
    }
};

TEST_F(AccountLoginEndToEndTest, AGuestLoginBuildsThePlayerStartsTheTimersAndAsksForTheHome) {
    EventRecorder success(AccountEvent::LOGIN_SUCCESS);
    Account::Instance().Login();
    ASSERT_TRUE(StepUntil([&] { return success.count() == 1; }));

    // The request: a guest on a device that never logged in.
    const auto logins = server.Requests<Message::CS_Login>();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].version(), "1.4.2");
    EXPECT_FALSE(logins[0].has_platform());
    EXPECT_FALSE(logins[0].has_socialplatform());
    EXPECT_EQ(*server.posts().front().Field("guid"), "0");

    // The local player and the inventory come from the reply.
    const auto self = Account::self();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->uuid(), kPlayerUuid);
    EXPECT_EQ(self->id(), 10000);
    EXPECT_EQ(self->mainWeapon()->durability(), 42);
    const InventoryManager& inventory = InventoryManager::Instance();
    EXPECT_EQ(inventory.pockets()->uuid(), kPocketsUuid);
    EXPECT_EQ(inventory.GetCount(kWood), 5);
    EXPECT_EQ(inventory.pockets()->Find(1), nullptr);  // an unknown item is left out
    EXPECT_EQ(inventory.pockets()->Find(3)->count(), 2);
    EXPECT_EQ(inventory.backpack()->Find(2)->count(), 6);
    EXPECT_EQ(Account::Instance().guid, 4242);
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("guid"), "4242");

    // Timers, the announcement, chat and push set-up.
    EXPECT_TRUE(Account::Instance().heartBeatRunning());
    EXPECT_TRUE(Account::Instance().energyTimerRunning());
    EXPECT_FALSE(success.calls()[0][0].GetBool());
    EXPECT_TRUE(ChatManager::Instance().subscribed());
    EXPECT_TRUE(SDKManager::Instance().IsFirebaseInited());

    // A new player goes straight home: the entry and the friend list go out together, under the new guid.
    ASSERT_TRUE(StepUntil([&] { return !server.Requests<Message::CS_EnterScene>().empty(); }));
    const auto entry = server.Requests<Message::CS_EnterScene>().front();
    EXPECT_EQ(entry.mapid(), 100);
    EXPECT_TRUE(entry.ishome());
    EXPECT_FALSE(SceneManager::Instance().isFromStart);
    const auto posts = server.posts();
    const FakeGameServer::Post* homePost = PostWith<Message::CS_EnterScene>(posts);
    ASSERT_NE(homePost, nullptr);
    EXPECT_EQ(homePost, PostWith<Message::CS_ReqFriends>(posts));
    EXPECT_EQ(*homePost->Field("guid"), "4242");
    EXPECT_EQ(*homePost->Field("token"), "fake-token");

    // Ten seconds on, the heartbeat asks for mail and the reply lights the mail badge.
    TickSeconds(10);
    ASSERT_TRUE(
        StepUntil([&] { return WorldManager::Instance().redSpotMgr.GetRedSpot("mail")->IsActive(); }));
    EXPECT_EQ(server.Requests<Message::CS_Mail_Sync>().size(), 1u);
}

}  // namespace
