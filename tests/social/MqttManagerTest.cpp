/*
 * Checks the MQTT manager against a live broker: received texts wait in a bounded queue until
 * DispatchReceived raises them as mqtt_message events on the calling thread. Subscribed topics
 * belong to the manager and not to one connection, so they survive a reconnect. A second client,
 * the peer, publishes the texts that the tests expect to receive.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "social/MqttManager.h"
#include "support/ChatTest.h"

namespace {

using game_test::EventRecorder;

class MqttManagerTest : public social_test::ChatTest {
protected:
    MqttManager& mqtt = MqttManager::Instance();
    const std::string topic = testing_support::MosquittoBroker::TopicPrefix() + "/room";

    void ConnectAndSubscribe() {
        mqtt.Subscribe(topic);
        mqtt.InitAndConnect();
        Ready();
    }
};

TEST_F(MqttManagerTest, TextsAreRaisedOnTheMainThreadInArrivalOrderWithTheirTopic) {
    ConnectAndSubscribe();
    auto peer = Peer();
    // Nothing listens: the next dispatch drops it.
    ASSERT_TRUE(peer.Publish(topic, "unheard", 1));
    ASSERT_TRUE(Received(1));
    // Dispatch empties the queue even with no handler, so the recorder below sees a, b and c but
    // not this text.
    mqtt.DispatchReceived();
    EXPECT_EQ(mqtt.receivedCount(), 0u);

    EventRecorder raw("mqtt_message");
    for (const char* text : {"a", "b", "c"}) ASSERT_TRUE(peer.Publish(topic, text, 1));
    ASSERT_TRUE(Received(3));
    EXPECT_EQ(raw.count(), 0u);  // nothing is raised off the main thread
    mqtt.DispatchReceived();
    ASSERT_EQ(raw.count(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(raw.calls()[i][0].GetString(), std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(raw.calls()[i][1].GetString(), topic);
    }
}

TEST_F(MqttManagerTest, TheReceivedQueueKeepsTheNewestThousand) {
    ConnectAndSubscribe();
    auto peer = Peer();
    // 1005 texts are sent, so 0 to 4 are dropped and 5 to 1004 remain.
    const size_t sent = MqttManager::kMaxReceived + 5;
    for (size_t i = 0; i < sent; ++i) ASSERT_TRUE(peer.Publish(topic, std::to_string(i), 1));
    ASSERT_TRUE(Received(MqttManager::kMaxReceived));
    // The rest arrive on the same connection right behind; wait until it has been quiet for a while.
    while (mqtt.WaitForActivity(std::chrono::milliseconds(100))) {
    }

    // The overflow is logged by the dispatch, so the capture has to be open before it.
    engine::Log::Capture log;
    EventRecorder raw("mqtt_message");
    mqtt.DispatchReceived();
    ASSERT_EQ(raw.count(), MqttManager::kMaxReceived);
    EXPECT_EQ(raw.calls().front()[0].GetString(), "5");
    EXPECT_EQ(raw.calls().back()[0].GetString(), std::to_string(sent - 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "5 over the queue of 1000"));
}

TEST_F(MqttManagerTest, TopicsAreSingleChannelsAndOutliveANewConnection) {
    engine::Log::Capture log;
    // The plus and hash signs are MQTT wildcards; each is refused with one error and adds no
    // topic.
    mqtt.Subscribe(topic + "/+");
    mqtt.Subscribe(topic + "/#");
    EXPECT_TRUE(mqtt.topics().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    ConnectAndSubscribe();
    const std::string first = mqtt.clientId();
    EXPECT_TRUE(std::regex_match(
        first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));

    // A second connection: a new id, the old client ended, the topic still delivers.
    mqtt.InitAndConnect();
    EXPECT_NE(mqtt.clientId(), first);
    Ready();
    auto peer = Peer();
    EventRecorder raw("mqtt_message");
    // The test does not subscribe again after the reconnect; the manager's own topic list brings
    // the subscription over.
    ASSERT_TRUE(peer.Publish(topic, "again", 1));
    ASSERT_TRUE(Until([&] { return raw.count() == 1; }));

    mqtt.Unsubscribe(topic);
    EXPECT_TRUE(mqtt.topics().empty());
}

TEST_F(MqttManagerTest, DisconnectNeedsAConnectionAndTheNetworkAndShutdownEndsTheClient) {
    ConnectAndSubscribe();
    {
        engine::Log::Capture log;
        // With the network reported as unreachable, Disconnect logs nothing and keeps the
        // connection.
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        mqtt.Disconnect();
        EXPECT_TRUE(log.entries().empty());
        EXPECT_TRUE(mqtt.IsConnected());
    }
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Log::Capture log;
    mqtt.Disconnect();
    EXPECT_TRUE(log.Contains("MQTT Disconnect"));
    // The connection may end some time after the call, so the state is polled.
    ASSERT_TRUE(Until([&] { return !mqtt.IsConnected(); }));
    mqtt.Disconnect();  // no connection: nothing
    // Still the one entry from the first call, so the second logged nothing.
    EXPECT_EQ(log.entries().size(), 1u);

    mqtt.OnDestroy();
    EXPECT_FALSE(mqtt.IsConnected());
    EXPECT_EQ(mqtt.connectAttempts(), 0);  // no client left
    // With the client gone these calls must simply return; the test passes if they do.
    mqtt.Publish(topic, "nowhere");
    mqtt.DispatchReceived();
}

}  // namespace
