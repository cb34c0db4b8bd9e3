/*
 * Sends chat through a real local broker, with a second client, the peer, playing the other
 * players. A received text passes from the receive thread to the main thread, where a frame raises
 * it as "mqtt_message"; ChatManager then queues it and files one message per frame. The tests
 * follow that road in both directions, and also with refused payloads, a closed port and a broker
 * restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "net/GameServer.h"
#include "support/ChatTest.h"

namespace {

using game_test::EventRecorder;
using social_test::ChatTest;

class ChatRoadEndToEndTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        ChatManager::Instance().Init();
    }
};

TEST_F(ChatRoadEndToEndTest, AWorldMessageGoesOutAtLevelZeroAndIsFiledWhenItComesBack) {
    LogIn();
    Ready();
    auto peer = Peer();
    // The peer subscribes before the message is sent, because the broker does not hand an ordinary
    // message to later subscribers.
    ASSERT_TRUE(peer.Subscribe(Topic("world_channel")));
    EventRecorder world("world_channel");

    ChatManager::Instance().SendMessage("world_channel", "hello all");
    // The sender's own world message is filed when the broker returns it. Filing it on sending as
    // well would show it twice.
    EXPECT_EQ(world.count(), 0u);  // not filed on sending
    ASSERT_TRUE(peer.WaitForMessages(1));
    const auto sent = peer.messages()[0];
    EXPECT_EQ(sent.qos, 0);
    // The ordered type is needed here; the default json type would sort the keys and hide the
    // order in which they were written.
    const auto json = nlohmann::ordered_json::parse(sent.payload);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"channel", "senderName", "senderUuid", "senderHeadIcon",
                                              "sendTime", "targetUuid", "content", "receiveTime"}));
    EXPECT_EQ(json["senderName"], "Ada");
    EXPECT_EQ(json["senderUuid"], "77");
    EXPECT_EQ(json["targetUuid"], "0");
    // On the wire the receive time is still 0. The receiving side stamps it, as the filed record
    // below shows with the game server's time.
    EXPECT_EQ(json["receiveTime"], 0);

    ASSERT_TRUE(Until([&] { return world.count() == 1; }));
    const auto record = world.calls()[0][0].GetObject<ChatMessage>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->content, "hello all");
    EXPECT_EQ(record->receiveTime, GameServer::Instance().time());

    // Another player's world record arrives the same way.
    ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", "hi Ada"), 1));
    ASSERT_TRUE(Until([&] { return world.count() == 2; }));
    EXPECT_EQ(world.calls()[1][0].GetObject<ChatMessage>()->senderUuid, "900");
    EXPECT_EQ(ChatManager::Instance().GetMessageListFromChannel("world_channel").size(), 2u);
}

TEST_F(ChatRoadEndToEndTest, APrivateMessageIsFiledAtOnceAndArrivesAtLevelOne) {
    LogIn();
    Ready();
    auto peer = Peer();
    const std::string friendId = std::to_string(kFriend);
    ASSERT_TRUE(peer.Subscribe(Topic(friendId)));
    EventRecorder friendChannel(friendId);

    ChatManager::Instance().SendFriendMessage(friendId, "see you", kFriend);
    // No frame runs between the send and this check. The message goes to the friend's topic, to
    // which this player is not subscribed, so no returning copy could file it.
    ASSERT_EQ(friendChannel.count(), 1u);
    const auto filed = friendChannel.calls()[0][0].GetObject<ChatMessage>();
    EXPECT_EQ(filed->receiveTime, GameServer::Instance().time());
    EXPECT_EQ(filed->targetUuid, friendId);

    ASSERT_TRUE(peer.WaitForMessages(1));
    EXPECT_EQ(peer.messages()[0].qos, 1);
    const auto json = nlohmann::json::parse(peer.messages()[0].payload);
    // The record is stamped before it is published, so the copy on the wire carries the same
    // receive time as the filed one.
    EXPECT_EQ(json["receiveTime"], filed->receiveTime);
    EXPECT_EQ(json["content"], "see you");

    // The friend's answer comes on this player's own topic, under this player's channel.
    EventRecorder own("77");
    ASSERT_TRUE(peer.Publish(Topic("77"), Record("77", "ok", friendId), 1));
    ASSERT_TRUE(Until([&] { return own.count() == 1; }));
    EXPECT_EQ(own.calls()[0][0].GetObject<ChatMessage>()->senderUuid, friendId);
}

TEST_F(ChatRoadEndToEndTest, ABurstIsRaisedInOneFrameAndFiledOnePerFrameInArrivalOrder) {
    LogIn();
    Ready();
    auto peer = Peer();
    for (const char* content : {"one", "two", "three"})
        ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", content), 1));
    // Waits until the receive thread holds all three, so that the single frame below meets the
    // whole burst and not a part of it.
    ASSERT_TRUE(Received(3));

    EventRecorder raw("mqtt_message");
    EventRecorder world("world_channel");
    Frame();
    // One frame raises every waiting text, in arrival order, but files just one. Here that means
    // three raw events and one world event after the first frame.
    EXPECT_EQ(raw.count(), 3u);
    EXPECT_EQ(raw.calls()[0][1].GetString(), Topic("world_channel"));
    ASSERT_EQ(world.count(), 1u);
    Frame();
    ASSERT_EQ(world.count(), 2u);
    Frame();
    // A frame more than the three messages need, so a message filed twice would push the count to
    // four.
    Frame();
    ASSERT_EQ(world.count(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(world.calls()[i][0].GetObject<ChatMessage>()->content,
                  (std::vector<std::string>{"one", "two", "three"}[i]));
}

TEST_F(ChatRoadEndToEndTest, BadPayloadsRaiseNothingAndTheNextGoodRecordStillArrives) {
    LogIn();
    Ready();
    auto peer = Peer();
    const std::string world = Topic("world_channel");
    const std::string own = Topic("77");
    // Starts from a well-formed record and changes one member, so the type of sendTime is the only
    // reason left to refuse it.
    nlohmann::json textTime = nlohmann::json::parse(Record("world_channel", "late"));
    textTime["sendTime"] = "1234";
    struct Case {
        const char* name;
        std::string topic;
        std::string payload;
    };
    // The cases fail at two stages. The empty text, the one of 1048576 bytes and the one ending in
    // C3 28, where the second byte cannot continue the first, are dropped on the receive thread.
    // The other seven are passed on and are refused on the main thread, by their JSON, their types
    // or a channel that does not fit the topic.
    const std::vector<Case> cases = {
        {"not JSON", world, "hello there"},
        {"an array", world, "[1,2,3]"},
        {"no channel", world, R"({"senderUuid":"900","content":"x"})"},
        {"a bus event's name", own, Record("login_success", "x")},
        {"another player's channel", own, Record("901", "x")},
        {"a channel against its topic", own, Record("world_channel", "x")},
        {"zero length", world, ""},
        {"invalid UTF-8", world, Record("world_channel", "ok") + "\xC3\x28"},
        {"sendTime as text", world, textTime.dump()},
        {"1 MiB", world, std::string(1 << 20, 'x')},
    };
    for (const Case& c : cases) ASSERT_TRUE(peer.Publish(c.topic, c.payload, 1)) << c.name;
    // Published last on the same connection, so the bad payloads have been dealt with ahead of it.
    ASSERT_TRUE(peer.Publish(world, Record("world_channel", "good"), 1));
    // Seven well-formed texts and the good record; the three the receive thread refused were counted before.
    ASSERT_TRUE(Received(8));

    engine::Log::Capture log;
    // The recorders are in place before the first frame after the burst. One listens on
    // "login_success", since a record's channel becomes an event name and a forged one could
    // otherwise set off an unrelated handler.
    EventRecorder worldEvents("world_channel");
    EventRecorder ownEvents("77");
    EventRecorder loginEvents("login_success");
    EventRecorder otherEvents("901");
    ASSERT_TRUE(Until([&] { return worldEvents.count() == 1; }));
    // Further frames would bring out a refused record that was merely waiting in the queue behind
    // the good one.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(worldEvents.count(), 1u);
    EXPECT_EQ(worldEvents.calls()[0][0].GetObject<ChatMessage>()->content, "good");
    EXPECT_EQ(ownEvents.count() + loginEvents.count() + otherEvents.count(), 0u);
    // What the receive thread dropped is told on the main thread.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 empty, 1 above 16384 bytes, 1 not UTF-8"));
}

TEST_F(ChatRoadEndToEndTest, AClosedPortLeavesChatSilentWithOneLogLine) {
    testing_support::MosquittoBroker closed;
    // Stopping a broker that has just run yields a port on which nothing listens, so connecting is
    // refused at once and does not time out.
    closed.Stop();
    testing_support::UseBroker(closed);
    engine::Log::Capture log;
    // Both singletons are discarded after the broker setting changed, so the connection made by
    // Init below belongs to new instances.
    ChatManager::ClearInstance();
    MqttManager::ClearInstance();
    ChatManager::Instance().Init();
    // Two attempts: the first, and the retry one second later.
    ASSERT_TRUE(Until([] { return MqttManager::Instance().connectAttempts() >= 2; }));
    Frame();
    EXPECT_FALSE(MqttManager::Instance().IsConnected());
    size_t failures = 0;
    for (const auto& entry : log.entries())
        failures += entry.message.find("MQTT Client Init Exception") != std::string::npos;
    // At least two attempts have failed by now, but the failure is logged once, so a long outage
    // does not fill the log.
    EXPECT_EQ(failures, 1u);
    EXPECT_TRUE(log.Contains("MQTT Client Init Exception: Connection refused"));
}

TEST_F(ChatRoadEndToEndTest, AfterTheBrokerRestartsOnItsPortBothTopicsDeliverWithoutANewConnect) {
    LogIn();
    Ready();
    const std::string clientId = MqttManager::Instance().clientId();
    broker.Restart();
    // IsConnected alone could still be true from before the restart. Asking for a second attempt
    // as well makes sure that the new connection is meant.
    ASSERT_TRUE(Until([] {
        return MqttManager::Instance().connectAttempts() >= 2 && MqttManager::Instance().IsConnected();
    }));
    Ready();
    EXPECT_EQ(MqttManager::Instance().clientId(), clientId);

    auto peer = Peer();
    EventRecorder world("world_channel");
    EventRecorder own("77");
    // Nothing here subscribes again after the restart, so delivery on both topics shows that the
    // reconnect restored them, under the unchanged client id.
    ASSERT_TRUE(peer.Publish(Topic("world_channel"), Record("world_channel", "back"), 1));
    ASSERT_TRUE(peer.Publish(Topic("77"), Record("77", "back too"), 1));
    ASSERT_TRUE(Until([&] { return world.count() == 1 && own.count() == 1; }));
}

}  // namespace
