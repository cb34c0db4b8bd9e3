#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

struct mosquitto;
struct mosquitto_message;

namespace platform {

// One MQTT connection over libmosquitto, run by a loop thread of its own. The thread connects, keeps the
// connection alive, runs the callbacks and reconnects after a failed attempt or a lost connection: the delay
// starts at `reconnectDelay`, doubles up to `reconnectDelayMax`, and starts again after an accepted connect.
// Subscriptions are remembered and made again on every accepted connect, so a broker that lost its sessions
// still delivers. Every call but the callbacks may come from any one other thread.
class MqttClient {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 1883;
        std::string clientId;
        bool cleanSession = true;
        int keepAliveSeconds = 60;
        std::chrono::milliseconds reconnectDelay{1000};
        std::chrono::milliseconds reconnectDelayMax{30000};
    };

    // Every callback runs on the loop thread.
    struct Callbacks {
        // Each attempt's outcome: accepted (true), or refused or failed with the reason.
        std::function<void(bool accepted, const std::string& reason)> onConnect;
        // An accepted connection ended; `expected` when this side asked for it.
        std::function<void(bool expected, const std::string& reason)> onDisconnect;
        std::function<void(std::string_view topic, std::string_view payload, int qos)> onMessage;
    };

    MqttClient(Options options, Callbacks callbacks);
    // Ends the connection and joins the loop thread.
    ~MqttClient();
    MqttClient(const MqttClient&) = delete;
    MqttClient& operator=(const MqttClient&) = delete;

    // Starts the loop thread, which makes the first attempt at once. False (and `error` set) when the library
    // could not make the client.
    bool Start(std::string* error = nullptr);
    // Sends a disconnect when connected, stops reconnecting and joins the loop thread. Safe to repeat.
    void Stop();
    // Sends a disconnect and stops reconnecting; the loop thread stays until Stop.
    void Disconnect();

    // Between an accepted connect and the end of that connection.
    bool IsConnected() const { return connected_.load(); }

    // 0 on success, else a library error code (ErrorText). Subscribing or unsubscribing while not connected
    // only remembers, for the next connect; publishing while not connected fails.
    int Subscribe(const std::string& topic, int qos);
    int Unsubscribe(const std::string& topic);
    int Publish(const std::string& topic, std::string_view payload, int qos, bool retain);
    static std::string ErrorText(int code);

    // Connect attempts made so far, accepted or not.
    int connectAttempts() const { return attempts_.load(); }
    // Blocks until a callback has run since the previous wait, at most `limit` (bounded loops in tests and
    // tools; never in a frame). True when one has.
    bool WaitForActivity(std::chrono::milliseconds limit);

private:
    static void OnConnectThunk(mosquitto*, void* self, int rc);
    static void OnDisconnectThunk(mosquitto*, void* self, int rc);
    static void OnMessageThunk(mosquitto*, void* self, const mosquitto_message* message);

    void Run();
    // Waits out the reconnect delay (cut short by Stop) and doubles it.
    void Backoff();
    void Attempt();
    void Failed(const std::string& reason);
    void Touch();

    const Options options_;
    const Callbacks callbacks_;
    mosquitto* mosq_ = nullptr;
    std::thread thread_;

    std::atomic<bool> connected_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> wantConnection_{true};
    std::atomic<int> attempts_{0};

    // Loop thread only.
    bool socketOpen_ = false;
    bool firstAttempt_ = true;
    bool attemptSettled_ = false;
    bool disconnectSent_ = false;
    std::chrono::milliseconds delay_;

    // Topic -> level; guards the connected flag's rise, so a subscription is never missed by both sides.
    std::mutex subscriptionsMutex_;
    std::map<std::string, int> subscriptions_;
    // Dropped while the connection was down: a session the broker kept may still hold them.
    std::set<std::string> unsubscribed_;

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    uint64_t activity_ = 0;
    uint64_t seenActivity_ = 0;
};

}  // namespace platform
