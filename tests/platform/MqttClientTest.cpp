/*
 * Runs MqttClient against a Mosquitto broker, with MqttPeer as the party at the other end. The
 * client's callbacks write into a Record under its mutex, while the test thread waits with Until
 * and reads copies back through Read. Later messages serve as markers: when one arrives, the
 * packets sent before it on the same connection have been handled, which lets a test show that
 * something was not delivered. The broker is shared between tests, so topics and client ids start
 * with the fixture's prefix.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mqtt/MqttClient.h"
#include "support/Frames.h"
#include "support/MosquittoBroker.h"
#include "support/MqttPeer.h"

namespace {

using platform::MqttClient;
using testing_support::MosquittoBroker;
using testing_support::MqttPeer;
using namespace std::chrono_literals;

// What the client's callbacks reported, read under a lock by the test thread.
struct Record {
    // Guards all the fields below; hold it for each access while a client is running.
    std::mutex mutex;
    std::vector<std::string> failures;
    int accepted = 0;
    // One entry for each ended connection, in order: true after Disconnect(), false when the
    // broker went away.
    std::vector<bool> disconnects;  // expected?
    std::vector<MqttPeer::Message> messages;

    // The callbacks keep a pointer to this Record, so it must outlive the client. The tests ensure
    // that by declaring it before the client, as a fixture member or an earlier local.
    MqttClient::Callbacks Callbacks() {
        MqttClient::Callbacks c;
        c.onConnect = [this](bool ok, const std::string& reason) {
            const std::lock_guard lock(mutex);
            if (ok)
                ++accepted;
            else
                failures.push_back(reason);
        };
        c.onDisconnect = [this](bool expected, const std::string&) {
            const std::lock_guard lock(mutex);
            disconnects.push_back(expected);
        };
        c.onMessage = [this](std::string_view topic, std::string_view payload, int qos) {
            const std::lock_guard lock(mutex);
            // The views do not own their bytes, so both are copied into strings before the
            // callback returns.
            messages.push_back({std::string(topic), std::string(payload), qos});
        };
        return c;
    }
    template <class T>
    T Read(const std::function<T(Record&)>& read) {
        // Runs the reader with the mutex held and returns its result by value, so the caller works
        // on a copy. The reader must not call Read again, since the mutex is not recursive and
        // would deadlock. Callers name T themselves because it cannot be deduced from a lambda.
        const std::lock_guard lock(mutex);
        return read(*this);
    }
};

class MqttClientTest : public ::testing::Test {
protected:
    MosquittoBroker& broker = MosquittoBroker::Shared();
    const std::string prefix = MosquittoBroker::TopicPrefix();
    Record record;

    MqttClient::Options Options(int port) const {
        MqttClient::Options options;
        options.host = broker.host();
        options.port = port;
        options.clientId = prefix;
        // The broker keeps the session under the client id after a connection ends; the test about
        // a dropped topic depends on this.
        options.cleanSession = false;
        // Short delays keep the reconnect tests quick; the doubling is the same.
        options.reconnectDelay = 20ms;
        // With doubling from 20 ms the waits are 20, 40, 80 and then 160 ms.
        options.reconnectDelayMax = 160ms;
        return options;
    }
    // Waits on the client's own activity until `done`, at most 5 s.
    static bool Until(MqttClient& client, const std::function<bool()>& done) {
        // There is no frame to step, so the first function is empty. Waiting in slices of 20 ms
        // means the condition is tested again even when the client stays quiet.
        return testing_support::StepUntil(
            done, 5s, [] {}, [&client] { client.WaitForActivity(20ms); });
    }
    // Takes the lock on each call, so it suits the conditions given to Until but must not be used
    // inside a Read.
    size_t Messages() {
        return record.Read<size_t>([](Record& r) { return r.messages.size(); });
    }
};

TEST_F(MqttClientTest, SubscribesBeforeAndAfterConnectingAndPublishesAtItsLevel) {
    MqttClient client(Options(broker.port()), record.Callbacks());
    // Asked before the connection exists: remembered and made on connect.
    client.Subscribe(prefix + "/early", 2);
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(Until(client, [&] { return client.IsConnected(); }));
    client.Subscribe(prefix + "/late", 1);

    MqttPeer peer(broker.host(), broker.port());
    ASSERT_TRUE(peer.connected());
    // The peer has to be subscribed before the client publishes, or the ping would go out with
    // nobody listening.
    ASSERT_TRUE(peer.Subscribe(prefix + "/out"));
    // The late subscription travels after the connect; a level-1 round trip proves it reached the broker.
    ASSERT_TRUE(client.Publish(prefix + "/out", "ping", 1, false) == 0);
    ASSERT_TRUE(peer.WaitForMessages(1));
    EXPECT_EQ(peer.messages()[0].payload, "ping");
    EXPECT_EQ(peer.messages()[0].qos, 1);

    ASSERT_TRUE(peer.Publish(prefix + "/early", "one", 1));
    ASSERT_TRUE(peer.Publish(prefix + "/late", "two", 2));
    ASSERT_TRUE(Until(client, [&] { return Messages() == 2; }));
    const auto messages = record.Read<std::vector<MqttPeer::Message>>([](Record& r) { return r.messages; });
    EXPECT_EQ(messages[0].topic, prefix + "/early");
    EXPECT_EQ(messages[0].payload, "one");
    // Delivery uses the lower of the publish and subscription levels. Here that is 1 published
    // against 2 subscribed; for the second message it is 2 against 1.
    EXPECT_EQ(messages[0].qos, 1);
    EXPECT_EQ(messages[1].payload, "two");
    EXPECT_EQ(messages[1].qos, 1);  // the lower of the two levels

    // An unsubscribed topic delivers nothing more; the next message on a live one still does.
    client.Unsubscribe(prefix + "/early");
    // The broker takes one connection's packets in order: once this arrives, the unsubscription has too.
    ASSERT_TRUE(client.Publish(prefix + "/out", "after", 1, false) == 0);
    ASSERT_TRUE(peer.WaitForMessages(2));
    ASSERT_TRUE(peer.Publish(prefix + "/early", "gone", 1));
    ASSERT_TRUE(peer.Publish(prefix + "/late", "three", 1));
    ASSERT_TRUE(Until(client, [&] { return Messages() == 3; }));
    // The peer sent "gone" before "three", so if the old topic still delivered, "gone" would have
    // come in as the third message.
    EXPECT_EQ(record.Read<std::string>([](Record& r) { return r.messages.back().payload; }), "three");

    client.Disconnect();
    ASSERT_TRUE(Until(client, [&] { return !client.IsConnected(); }));
    EXPECT_EQ(record.Read<std::vector<bool>>([](Record& r) { return r.disconnects; }),
              std::vector<bool>{true});
    // Still one accepted connection, so the requested disconnect was not followed by a reconnect.
    EXPECT_EQ(record.Read<int>([](Record& r) { return r.accepted; }), 1);
}

TEST_F(MqttClientTest, AClosedPortFailsEveryAttemptAndKeepsTrying) {
    // A broker of its own, started to obtain a port and stopped again, so that the shared one
    // keeps running.
    MosquittoBroker closed;
    const int port = closed.port();
    closed.Stop();
    MqttClient client(Options(port), record.Callbacks());
    ASSERT_TRUE(client.Start());
    // When the third attempt is counted it may still be in progress, but two have already ended.
    // That is why at least two failures are expected below, not three.
    ASSERT_TRUE(Until(client, [&] { return client.connectAttempts() >= 3; }));
    EXPECT_FALSE(client.IsConnected());
    const auto failures = record.Read<std::vector<std::string>>([](Record& r) { return r.failures; });
    ASSERT_GE(failures.size(), 2u);
    EXPECT_EQ(failures[0], "Connection refused");
    EXPECT_EQ(record.Read<int>([](Record& r) { return r.accepted; }), 0);
    EXPECT_TRUE(record.Read<std::vector<bool>>([](Record& r) { return r.disconnects; }).empty());
    // Without a connection, Publish returns an error code instead of 0.
    EXPECT_NE(client.Publish(prefix + "/x", "lost", 0, false), 0);
}

TEST_F(MqttClientTest, ABrokerRestartedOnItsPortIsReconnectedAndTheTopicsDeliverAgain) {
    MqttClient client(Options(broker.port()), record.Callbacks());
    client.Subscribe(prefix + "/room", 2);
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(Until(client, [&] { return client.IsConnected(); }));

    broker.Restart();
    // Counts accepted connections rather than asking IsConnected, which could still be true from
    // before the client noticed the restart.
    ASSERT_TRUE(Until(client, [&] { return record.Read<int>([](Record& r) { return r.accepted; }) == 2; }));
    EXPECT_EQ(record.Read<std::vector<bool>>([](Record& r) { return r.disconnects; }),
              std::vector<bool>{false});

    // The restarted broker lost every session; the client subscribed again by itself.
    MqttPeer peer(broker.host(), broker.port());
    ASSERT_TRUE(peer.Publish(prefix + "/room", "back", 1));
    ASSERT_TRUE(Until(client, [&] { return Messages() == 1; }));
}

TEST_F(MqttClientTest, ATopicDroppedWhileDisconnectedLeavesTheSessionTheBrokerKept) {
    {
        // The block ends this client before the next one connects; a broker drops the older of two
        // connections that share an id.
        MqttClient first(Options(broker.port()), record.Callbacks());
        first.Subscribe(prefix + "/old", 2);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(Until(first, [&] { return first.IsConnected(); }));
        MqttPeer peer(broker.host(), broker.port());
        ASSERT_TRUE(peer.Publish(prefix + "/old", "kept", 1));
        // Receiving "kept" proves that the broker had taken the "/old" subscription, so there is
        // something for its session to hold.
        ASSERT_TRUE(Until(first, [&] { return Messages() == 1; }));
    }
    // Same client id and no clean session: the broker still holds "/old" for it.
    Record second;
    // Uses its own Record, so "kept" from the first client is not among the messages checked
    // below.
    MqttClient client(Options(broker.port()), second.Callbacks());
    client.Subscribe(prefix + "/new", 2);
    // This object did not subscribe to "/old" itself. The request must be remembered and sent on
    // connecting, because the subscription lives in the broker's session.
    client.Unsubscribe(prefix + "/old");
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(Until(client, [&] { return client.IsConnected(); }));

    MqttPeer peer(broker.host(), broker.port());
    ASSERT_TRUE(peer.Subscribe(prefix + "/out"));
    // Once this reaches the peer, the broker has taken every packet the connect sent before it.
    ASSERT_TRUE(client.Publish(prefix + "/out", "ready", 1, false) == 0);
    ASSERT_TRUE(peer.WaitForMessages(1));
    // Sent ahead of "fresh" so that a surviving subscription would show up as "stale" followed by
    // "fresh".
    ASSERT_TRUE(peer.Publish(prefix + "/old", "stale", 1));
    ASSERT_TRUE(peer.Publish(prefix + "/new", "fresh", 1));
    const auto payloads = [&second] {
        return second.Read<std::vector<std::string>>([](Record& r) {
            std::vector<std::string> out;
            for (const auto& message : r.messages) out.push_back(message.payload);
            return out;
        });
    };
    // The emptiness test comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(Until(client, [&] { return !payloads().empty() && payloads().back() == "fresh"; }));
    EXPECT_EQ(payloads(), std::vector<std::string>{"fresh"});
}

TEST_F(MqttClientTest, StopEndsTheThreadWhetherConnectedOrWaitingToRetry) {
    MqttClient connected(Options(broker.port()), record.Callbacks());
    ASSERT_TRUE(connected.Start());
    ASSERT_TRUE(Until(connected, [&] { return connected.IsConnected(); }));
    connected.Stop();
    EXPECT_FALSE(connected.IsConnected());
    // A second Stop must have no further effect.
    connected.Stop();

    auto slow = Options(1);  // nothing listens on port 1
    slow.clientId += "/slow";
    slow.reconnectDelay = 60s;
    // Empty callbacks: the failed attempt has to cope with nobody to report to.
    MqttClient waiting(slow, {});
    ASSERT_TRUE(waiting.Start());
    ASSERT_TRUE(Until(waiting, [&] { return waiting.connectAttempts() == 1; }));
    waiting.Stop();  // cuts the 60 s wait short
    // Still one attempt, so Stop ended the wait without starting another try.
    EXPECT_EQ(waiting.connectAttempts(), 1);
}

}  // namespace
