#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "framework/BaseInstance.h"

namespace platform {
class MqttClient;
}

// The one connection to the chat broker. It subscribes and unsubscribes single topics, publishes texts and
// raises every received text on the main thread as "mqtt_message" [text, topic]. The client's own thread
// connects and reconnects; what it receives is checked there and queued, and the main thread takes the queue
// once per frame (DispatchReceived) and logs what the other thread could not.
class MqttManager : public BaseInstance<MqttManager> {
public:
    // The client id handed to the connection.
    struct ClientId {
        std::string name;
    };

    static constexpr size_t kMaxPayloadBytes = 16 * 1024;
    static constexpr size_t kMaxReceived = 1000;
    static constexpr int kKeepAliveSeconds = 60;
    static constexpr int kSubscribeLevel = 2;

    MqttManager();
    ~MqttManager();

    // A new client id and a new connection; an earlier connection is ended first.
    void InitAndConnect();
    void ReConnect();
    bool IsConnected() const;

    // Topics are remembered and subscribed again on every connect; one with "+" or "#" is refused.
    void Subscribe(const std::string& topic);
    void Unsubscribe(const std::string& topic);
    // Level 0, logged.
    void Publish(const std::string& topic, const std::string& message);
    // Level 1, not logged.
    void PublishRoomChat(const std::string& topic, const std::string& message);

    // Main thread, once per frame: logs the connection's news, then raises the queued texts in arrival order.
    void DispatchReceived();

    // Shutdown: disconnects, then ends the client and its thread.
    void OnDestroy();
    // Sends a disconnect when connected and the network is reachable.
    void Disconnect();

    std::string PrivateChatOwnTopic() const;

    const std::string& clientId() const { return m_ClientId.name; }
    const std::set<std::string>& topics() const { return m_Topics; }
    int connectAttempts() const;
    // Texts received and not yet raised.
    size_t receivedCount() const;
    // Blocks until the connection's thread did something since the previous wait, at most `limit` (bounded
    // loops in tests and tools; never in a frame).
    bool WaitForActivity(std::chrono::milliseconds limit);

    static std::string NewClientId();

private:
    struct Inbox;

    void MqttInitThread(const ClientId& clientId);
    void PublishAt(const std::string& topic, const std::string& message, int level);
    void Shutdown();
    static bool IsTopic(const std::string& topic);

    std::shared_ptr<Inbox> m_Inbox;
    std::unique_ptr<platform::MqttClient> s_client;
    ClientId m_ClientId;
    std::set<std::string> m_Topics;
};
