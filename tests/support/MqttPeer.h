#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace testing_support {

// Another chat client, on raw libmosquitto with its own loop thread: it connects with a clean session,
// subscribes, publishes and keeps what it receives. Every wait is bounded.
class MqttPeer {
public:
    struct Message {
        std::string topic;
        std::string payload;
        int qos = 0;
    };
    static constexpr std::chrono::seconds kLimit{5};

    // Connects and waits for the broker's answer; connected() tells whether it came.
    MqttPeer(const std::string& host, int port);
    ~MqttPeer();
    MqttPeer(const MqttPeer&) = delete;
    MqttPeer& operator=(const MqttPeer&) = delete;

    bool connected() const;
    // Waits for the broker's acknowledgement.
    bool Subscribe(const std::string& topic, int qos = 2);
    // With `wait`, until the broker has the message (at once for level 0).
    bool Publish(const std::string& topic, std::string_view payload, int qos = 0, bool wait = true);
    // Until every message published so far has been acknowledged.
    bool WaitForPublished(std::chrono::milliseconds limit = kLimit);

    // Until at least `count` messages have arrived since the last Clear.
    bool WaitForMessages(size_t count, std::chrono::milliseconds limit = kLimit);
    std::vector<Message> messages() const;
    size_t received() const;
    void Clear();

private:
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* levels);
    static void OnPublish(mosquitto*, void* self, int mid);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message);
    template <class Predicate>
    bool WaitFor(std::chrono::milliseconds limit, Predicate done) const;

    mosquitto* mosq_ = nullptr;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool connected_ = false;
    std::set<int> pendingSubscriptions_;
    std::set<int> pendingPublishes_;
    std::vector<Message> messages_;
    size_t received_ = 0;
};

}  // namespace testing_support
