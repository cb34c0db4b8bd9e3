/*
 * Connects the game's chat to an MQTT broker and passes received messages to the main thread. The
 * client's callbacks write texts, log notes and drop counts into a shared Inbox under its mutex,
 * and DispatchReceived swaps them out and raises them as events without holding the lock. m_Topics
 * remembers the wanted topics apart from any client, so each new connection starts with them.
 * InitAndConnect replaces the client entirely, and while there is none, publishing does nothing
 * and subscribing only updates m_Topics.
 */
#include "social/MqttManager.h"

#include <deque>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "platform/mqtt/MqttClient.h"
#include "social/ChatEvent.h"

// What the connection's thread leaves for the main thread. Shared with the client's callbacks, so a callback
// never outlives what it writes to.
struct MqttManager::Inbox {
    struct Received {
        std::string text;
        std::string topic;
    };
    // Log lines wait here so that they are written by the main thread, not inside a client
    // callback.
    struct Note {
        engine::LogLevel level;
        std::string text;
    };
    struct Drops {
        size_t empty = 0;
        size_t oversized = 0;
        size_t malformed = 0;
        size_t overflow = 0;
        bool any() const { return empty + oversized + malformed + overflow != 0; }
    };

    // Guards texts, notes, drops and failureLogged, which both threads touch.
    std::mutex mutex;
    std::deque<Received> texts;
    // Main thread only: the queues being raised, swapped with the filled ones each frame so that a frame
    // allocates nothing once they have grown.
    std::deque<Received> draining;
    std::vector<Note> drainingNotes;
    // True while a pass is raising messages; main thread only, so it needs no lock.
    bool dispatching = false;
    std::vector<Note> notes;
    Drops drops;
    // A run of failed attempts, or an outage, is logged once.
    bool failureLogged = false;

    // Receive thread.
    void Receive(std::string_view topic, std::string_view payload) {
        // Checked before locking, so a long UTF-8 scan never holds up the main thread. The size
        // test comes first and spares oversized payloads the scan.
        const bool valid = !payload.empty() && payload.size() <= kMaxPayloadBytes && Util::IsUtf8(payload);
        const std::lock_guard lock(mutex);
        if (!valid) {
            // The conditional picks the counter itself, so exactly one goes up. A payload that is
            // both too large and not UTF-8 counts as oversized.
            ++(payload.empty()                     ? drops.empty
               : payload.size() > kMaxPayloadBytes ? drops.oversized
                                                   : drops.malformed);
            return;
        }
        // A full queue gives up its oldest text for the new one: the size stays at kMaxReceived
        // and overflow grows by one.
        if (texts.size() >= kMaxReceived) {
            texts.pop_front();
            ++drops.overflow;
        }
        texts.push_back({std::string(payload), std::string(topic)});
    }

    void Connected(bool accepted, const std::string& reason, const std::string& endpoint) {
        const std::lock_guard lock(mutex);
        if (accepted) {
            // Ends the run of failures, so the next one is logged again.
            failureLogged = false;
            notes.push_back({engine::LogLevel::Info, "MQTT Client Connected to " + endpoint});
            return;
        }
        // Three refusals in a row leave one note, until a connection is accepted.
        if (failureLogged) return;
        failureLogged = true;
        notes.push_back({engine::LogLevel::Info, "MQTT Client Init Exception: " + reason});
    }

    void Disconnected(bool expected, const std::string& reason) {
        if (expected) return;
        const std::lock_guard lock(mutex);
        // The loss itself is the logged failure, so failed attempts that follow it stay quiet.
        failureLogged = true;
        notes.push_back({engine::LogLevel::Warning, "MQTT Client Connection Lost: " + reason});
    }
};

MqttManager::MqttManager() : m_Inbox(std::make_shared<Inbox>()) {}

MqttManager::~MqttManager() {
    Shutdown();
}

std::string MqttManager::NewClientId() {
    // One generator per thread, seeded on first use, so no lock is needed.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    const uint64_t high = engine();
    const uint64_t low = engine();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        // Takes the highest byte first: i = 0 shifts by 56, i = 7 by 0.
        bytes[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    // Fixed bits replace random ones here and in byte 8: 0xFF becomes 0x4F in byte 6 and 0xBF in
    // byte 8, leaving 122 random bits.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kDigits[bytes[i] >> 4];
        id += kDigits[bytes[i] & 0x0F];
    }
    return id;
}

void MqttManager::InitAndConnect() {
    Debugger::Log("MQTT InitAndConnect");
    // Stops the earlier client first, so two never feed the Inbox together and s_client is null if
    // the new start fails.
    Shutdown();
    // With a new id the broker does not resume a session kept for the old one; subscriptions come
    // back from m_Topics instead.
    m_ClientId = ClientId{NewClientId()};
    MqttInitThread(m_ClientId);
}

void MqttManager::ReConnect() {
    Debugger::Log("MQTT reconnet");
    InitAndConnect();
}

// Making the client does not wait for the network: the client's own thread makes the connection.
void MqttManager::MqttInitThread(const ClientId& clientId) {
    platform::MqttClient::Options options;
    options.host = GameConst::MqttServerIp();
    options.port = GameConst::MqttServerPort();
    options.clientId = clientId.name;
    options.cleanSession = false;
    options.keepAliveSeconds = kKeepAliveSeconds;
    const std::string endpoint = options.host + ":" + std::to_string(options.port);

    // Weak, so the callbacks do not keep the Inbox alive; lock() holds it for the length of one
    // call and yields nothing once the manager has gone.
    std::weak_ptr<Inbox> inbox = m_Inbox;
    platform::MqttClient::Callbacks callbacks;
    callbacks.onConnect = [inbox, endpoint](bool accepted, const std::string& reason) {
        if (auto box = inbox.lock()) box->Connected(accepted, reason, endpoint);
    };
    callbacks.onDisconnect = [inbox](bool expected, const std::string& reason) {
        if (auto box = inbox.lock()) box->Disconnected(expected, reason);
    };
    callbacks.onMessage = [inbox](std::string_view topic, std::string_view payload, int) {
        if (auto box = inbox.lock()) box->Receive(topic, payload);
    };
    {
        const std::lock_guard lock(m_Inbox->mutex);
        // A new client gets its first failure logged even if the previous one ended in an outage.
        m_Inbox->failureLogged = false;
    }

    auto client = std::make_unique<platform::MqttClient>(std::move(options), std::move(callbacks));
    // Handed over before Start, which carries over topics requested on an earlier client or while
    // there was none.
    for (const std::string& topic : m_Topics) client->Subscribe(topic, kSubscribeLevel);
    std::string error;
    if (client->Start(&error)) {
        // Stored only after a successful start; a failed client is destroyed on return and the
        // other methods see none.
        s_client = std::move(client);
    } else {
        Debugger::Log("MQTT Client Init Exception: " + error);
    }
    Debugger::Log("MQTT Client Initialized");
}

bool MqttManager::IsConnected() const {
    return s_client && s_client->IsConnected();
}

bool MqttManager::IsTopic(const std::string& topic) {
    // "+" and "#" are MQTT wildcards, which may not be published to and would make a subscription
    // cover several channels: "room/5" passes, "room/+" is refused.
    if (!topic.empty() && topic.find_first_of("+#") == std::string::npos) return true;
    Debugger::LogError("MQTT refuses the topic \"" + topic + "\": a topic names one channel");
    return false;
}

void MqttManager::Subscribe(const std::string& topic) {
    if (!IsTopic(topic)) return;
    // Remembered before the client is tried, so a topic asked for too early, or one whose
    // subscription fails, is tried again with the next client.
    m_Topics.insert(topic);
    if (!s_client) return;
    if (const int rc = s_client->Subscribe(topic, kSubscribeLevel); rc != 0) {
        Debugger::Log("MQTT Subscribe Exception: " + platform::MqttClient::ErrorText(rc));
        return;
    }
    Debugger::Log("MQTT Client Subscribed to: " + topic);
}

void MqttManager::Unsubscribe(const std::string& topic) {
    // Forgotten even without a client, or the next connection would subscribe to it again.
    m_Topics.erase(topic);
    if (!s_client) return;
    if (const int rc = s_client->Unsubscribe(topic); rc != 0) {
        Debugger::Log("MQTT Unsubscribe Exception: " + platform::MqttClient::ErrorText(rc));
        return;
    }
    Debugger::Log("MQTT Client Unsubscribe : " + topic);
}

void MqttManager::Publish(const std::string& topic, const std::string& message) {
    if (!s_client || !IsTopic(topic)) return;
    PublishAt(topic, message, 0);
    Debugger::Log("MQTT Publish to: " + topic + " msg: " + message);
}

void MqttManager::PublishRoomChat(const std::string& topic, const std::string& message) {
    if (!s_client || !IsTopic(topic)) return;
    // Goes out at level 1 where Publish uses 0, and keeps the message text out of the log.
    PublishAt(topic, message, 1);
}

void MqttManager::PublishAt(const std::string& topic, const std::string& message, int level) {
    // Relies on the caller having checked s_client.
    if (const int rc = s_client->Publish(topic, message, level, false); rc != 0)
        Debugger::Log("MQTT Publish Exception: " + platform::MqttClient::ErrorText(rc));
}

void MqttManager::DispatchReceived() {
    Inbox& box = *m_Inbox;
    // A handler that asks again gets nothing: this pass is raising the queue.
    if (box.dispatching) return;
    Inbox::Drops drops;
    {
        const std::lock_guard lock(box.mutex);
        if (box.texts.empty() && box.notes.empty() && !box.drops.any()) return;
        // draining was emptied by the previous pass, so the swap leaves texts empty. The lock ends
        // with this block, and messages arriving while handlers run wait for the next call.
        box.draining.swap(box.texts);
        box.drainingNotes.swap(box.notes);
        drops = std::exchange(box.drops, {});
    }
    box.dispatching = true;
    for (const Inbox::Note& note : box.drainingNotes) engine::Log::Write(note.level, note.text);
    box.drainingNotes.clear();
    if (drops.any()) {
        Debugger::LogWarningFormat(
            "MQTT dropped received payloads: {0} empty, {1} above {2} bytes, {3} not UTF-8, {4} over the "
            "queue of {5}",
            drops.empty, drops.oversized, kMaxPayloadBytes, drops.malformed, drops.overflow, kMaxReceived);
    }
    while (!box.draining.empty()) {
        Inbox::Received received = std::move(box.draining.front());
        // Removed before the event is raised, so the handler works on a message that has already
        // left the queue.
        box.draining.pop_front();
        std::vector<Arg> items;
        items.reserve(2);
        // Handlers read by position: the text first, then the topic.
        items.emplace_back(std::move(received.text));
        items.emplace_back(std::move(received.topic));
        BroadcastEvent::Dispatch(ChatEvent::MQTT_MESSAGE, Args(std::move(items)));
    }
    box.dispatching = false;
}

void MqttManager::Disconnect() {
    if (!s_client || !s_client->IsConnected() || !Util::NetAvailable()) return;
    s_client->Disconnect();
    Debugger::Log("MQTT Disconnect");
}

void MqttManager::OnDestroy() {
    // Has to come before Shutdown, which releases the client it needs.
    Disconnect();
    Shutdown();
}

void MqttManager::Shutdown() {
    // Makes repeated calls harmless: OnDestroy and the destructor both end up here.
    if (!s_client) return;
    s_client->Stop();
    s_client.reset();
}

std::string MqttManager::PrivateChatOwnTopic() const {
    const auto self = Account::self();
    // Built from the player's uuid, so the same player gets the same topic each time. Without an
    // account the result is empty, which IsTopic refuses.
    return self ? Util::MD5Encrypt(std::to_string(self->uuid()), "") : std::string();
}

int MqttManager::connectAttempts() const {
    return s_client ? s_client->connectAttempts() : 0;
}

size_t MqttManager::receivedCount() const {
    const std::lock_guard lock(m_Inbox->mutex);
    // Counts texts still waiting, not those a running pass has already swapped out.
    return m_Inbox->texts.size();
}

bool MqttManager::WaitForActivity(std::chrono::milliseconds limit) {
    // Without a client this returns false at once instead of waiting out the limit.
    return s_client && s_client->WaitForActivity(limit);
}
