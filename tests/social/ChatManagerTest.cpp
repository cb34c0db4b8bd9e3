/*
 * Tests ChatManager's queue, channel histories and subscriptions, mostly without a broker round
 * trip. Received texts are raised as "mqtt_message" events, which the manager queues; each frame
 * then files one of them into its channel's history and raises an event named after the channel.
 * Logging in starts the service, the stop event ends it, and the start event can bring it back.
 */
#include <gtest/gtest.h>

#include "framework/BroadcastEvent.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "social/ChatEvent.h"
#include "social/ChatManager.h"
#include "support/ChatTest.h"
#include "ui/gameplay/UIScene.h"

namespace {

using game_test::EventRecorder;

class ChatManagerTest : public social_test::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        chat.Init();
    }
    // A received text as the connection raises it.
    void Receive(const std::string& channel, const std::string& content) {
        // Raises the event directly, so no network is involved. The text is only queued by this; a
        // Frame is needed before it shows up in a history.
        BroadcastEvent::Dispatch("mqtt_message", Args{Record(channel, content), Topic(channel)});
    }
    // The contents of a channel's history, oldest first.
    static std::vector<std::string> Contents(const std::string& channel) {
        std::vector<std::string> out;
        for (const auto& message : ChatManager::Instance().GetMessageListFromChannel(channel))
            out.push_back(message->content);
        return out;
    }
    ChatManager& chat = ChatManager::Instance();
};

TEST_F(ChatManagerTest, RepeatedStartsSubscribeOnceAndAStopKeepsTheHistories) {
    // Set to true beforehand so that the false after LogIn must come from starting the chat
    // service.
    UIScene::m_isShowLabaHongDian = true;
    LogIn();
    EXPECT_FALSE(UIScene::m_isShowLabaHongDian);
    BroadcastEvent::Dispatch("start_chat_service", Args{});
    // The login already started the service, so this start is the second. A handler registered
    // twice would file each message twice.
    EXPECT_EQ(BroadcastEvent::HandlerCount("mqtt_message"), 1u);
    EXPECT_EQ(BroadcastEvent::HandlerCount("stop_chat_service"), 1u);
    EXPECT_EQ(MqttManager::Instance().topics(), (std::set<std::string>{Topic("77"), Topic("world_channel")}));

    Receive("world_channel", "kept");
    Frame();
    ASSERT_EQ(Contents("world_channel"), std::vector<std::string>{"kept"});

    BroadcastEvent::Dispatch("stop_chat_service", Args{});
    EXPECT_EQ(BroadcastEvent::HandlerCount("mqtt_message"), 0u);
    EXPECT_TRUE(MqttManager::Instance().topics().empty());
    // The start handler survives a stop. Without it the start event further down would have no
    // effect.
    EXPECT_EQ(BroadcastEvent::HandlerCount("start_chat_service"), 1u);
    EXPECT_EQ(Contents("world_channel"), std::vector<std::string>{"kept"});

    BroadcastEvent::Dispatch("start_chat_service", Args{});
    EXPECT_EQ(MqttManager::Instance().topics().size(), 2u);
}

TEST_F(ChatManagerTest, AChannelKeepsItsTwentyNewestAndTheQueueItsTwoHundredNewest) {
    LogIn();
    // The queue holds 200, so 250 arrivals without a frame push out the oldest fifty, 0 to 49, and
    // "50" becomes the first one filed.
    for (int i = 0; i < 250; ++i) Receive("world_channel", std::to_string(i));
    EXPECT_EQ(chat.queued(), ChatManager::kMaxQueued);
    EventRecorder world("world_channel");
    // One message is filed per frame, so 200 frames empty the queue exactly.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(chat.queued(), 0u);
    ASSERT_EQ(world.count(), 200u);
    EXPECT_EQ(world.calls().front()[0].GetObject<ChatMessage>()->content, "50");
    const auto contents = Contents("world_channel");
    // Out of the 200 filed messages the history keeps the last twenty, 230 to 249, although an
    // event was raised for each of the 200.
    ASSERT_EQ(contents.size(), 20u);
    EXPECT_EQ(contents.front(), "230");
    EXPECT_EQ(contents.back(), "249");
    EXPECT_TRUE(chat.GetMessageListFromChannel("12345").empty());
}

TEST_F(ChatManagerTest, AnotherAccountDropsTheOldPrivateTopicAndTheHistories) {
    LogIn(77, "Ada");
    Receive("77", "for Ada");
    Receive("world_channel", "before");
    // Two messages are queued and each frame files one, hence two frames.
    Frame();
    Frame();
    EXPECT_EQ(Contents("77").size(), 1u);

    // Logging in as 78 replaces the private topic of 77, keeps the world topic and clears both
    // histories, so Bob does not see what Ada received.
    LogIn(78, "Bob");
    EXPECT_EQ(MqttManager::Instance().topics(), (std::set<std::string>{Topic("78"), Topic("world_channel")}));
    EXPECT_TRUE(Contents("77").empty());
    EXPECT_TRUE(Contents("world_channel").empty());
    // Ada's channel is no longer this player's.
    Receive("77", "late for Ada");
    Frame();
    EXPECT_TRUE(Contents("77").empty());
}

TEST_F(ChatManagerTest, ASentRecordNamesThePlayerByTheSocialProfileFirst) {
    LogIn();
    EventRecorder channel("555");
    // This message is sent while the social profile is still unset, so it carries the player's own
    // name and an empty picture. The next one is sent after both profile fields were filled and
    // takes them instead.
    chat.SendFriendMessage("555", "one", 555);
    Account::Instance().selfName = "Ada Lovelace";
    Account::Instance().headUrl = "http://pic/ada";
    chat.SendFriendMessage("555", "two", 555);
    // No frame has run since the sends: friend messages are filed within the call itself.
    ASSERT_EQ(channel.count(), 2u);
    const auto first = channel.calls()[0][0].GetObject<ChatMessage>();
    const auto second = channel.calls()[1][0].GetObject<ChatMessage>();
    EXPECT_EQ(first->senderName, "Ada");
    EXPECT_EQ(first->senderHeadIcon, "");
    EXPECT_EQ(second->senderName, "Ada Lovelace");
    EXPECT_EQ(second->senderHeadIcon, "http://pic/ada");
    EXPECT_EQ(second->senderUuid, "77");
    EXPECT_EQ(second->sendTime, GameServer::Instance().time());
    // The friend channel combines both ids by addition: 77 + 555 = 632.
    EXPECT_EQ(chat.FriendChannel(555), "632");
}

TEST_F(ChatManagerTest, DestroyUnsubscribesAndEndsTheConnection) {
    LogIn();
    Ready();
    chat.Destroy();
    EXPECT_TRUE(MqttManager::Instance().topics().empty());
    EXPECT_FALSE(MqttManager::Instance().IsConnected());
    EXPECT_EQ(BroadcastEvent::HandlerCount("mqtt_message"), 0u);
}

}  // namespace

// Compares the characters of each constant with a literal, so that renaming an event or channel
// value by accident fails here.
TEST(ChatEventTest, TheChatNamesAreTheOnesEveryClientUses) {
    const struct {
        const char* constant;
        const char* name;
    } names[] = {
        {ChatEvent::MQTT_MESSAGE, "mqtt_message"},
        {ChatEvent::CHAT_MESSAGE, "chat_message"},
        {ChatEvent::START_CHAT_SERVICE, "start_chat_service"},
        {ChatEvent::STOP_CHAT_SERVICE, "stop_chat_service"},
        {ChatManager::WORLD_CHANNEL, "world_channel"},
    };
    for (const auto& n : names) EXPECT_STREQ(n.constant, n.name);
}
