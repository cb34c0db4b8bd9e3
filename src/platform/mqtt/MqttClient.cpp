/*
 * Runs a broker connection as a state machine on one loop thread, while calls from outside set
 * flags, update the remembered topics or queue packets. Run opens a socket through Attempt, then
 * steps the library, which calls the thunks from inside that step; a failed step ends the round
 * and Backoff delays the next. An open socket is not yet a connection: connected_ rises only when
 * the broker accepts. subscriptionsMutex_ orders topic changes against that rise, and wakeMutex_
 * covers the activity counters and the waits.
 */
#include "platform/mqtt/MqttClient.h"

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

namespace platform {

namespace {

// Longest wait inside one library loop step; bounds how long Stop waits for an idle thread.
constexpr int kLoopTimeoutMs = 100;

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

std::string Reason(int rc, int err) {
    if (rc == MOSQ_ERR_ERRNO) return std::system_category().message(err);
    return mosquitto_strerror(rc);
}

}  // namespace

MqttClient::MqttClient(Options options, Callbacks callbacks)
    : options_(std::move(options)), callbacks_(std::move(callbacks)), delay_(options_.reconnectDelay) {}

MqttClient::~MqttClient() {
    // The loop thread uses the handle until it is joined, so it must end before the destroy.
    Stop();
    if (mosq_) mosquitto_destroy(mosq_);
}

bool MqttClient::Start(std::string* error) {
    if (mosq_) return true;
    InitLibrary();
    const char* id = options_.clientId.empty() ? nullptr : options_.clientId.c_str();
    mosq_ = mosquitto_new(id, options_.cleanSession, this);
    if (!mosq_) {
        if (error) *error = std::system_category().message(errno);
        return false;
    }
    mosquitto_threaded_set(mosq_, true);
    // Set before the thread starts, so the first attempt's outcome already finds its callback.
    mosquitto_connect_callback_set(mosq_, &MqttClient::OnConnectThunk);
    mosquitto_disconnect_callback_set(mosq_, &MqttClient::OnDisconnectThunk);
    mosquitto_message_callback_set(mosq_, &MqttClient::OnMessageThunk);
    thread_ = std::thread([this] { Run(); });
    return true;
}

void MqttClient::Stop() {
    stopping_ = true;
    Disconnect();
    {
        // stopping_ is set outside this mutex. Taking it before the notify keeps the wake-up from
        // falling between a waiter's check of the flag and its sleep.
        const std::lock_guard lock(wakeMutex_);
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
}

void MqttClient::Disconnect() {
    // Cleared first, so the loop thread sees a wanted end and does not reconnect.
    wantConnection_ = false;
    // The queued packet also wakes the loop thread out of its wait. An attempt still under way is ended too;
    // the loop thread repeats this for one it starts meanwhile.
    if (mosq_) mosquitto_disconnect(mosq_);
}

int MqttClient::Subscribe(const std::string& topic, int qos) {
    const std::lock_guard lock(subscriptionsMutex_);
    subscriptions_[topic] = qos;
    // A connect sends the unsubscribes after the subscribes, so a topic left in this set would
    // lose its new subscription.
    unsubscribed_.erase(topic);
    if (!mosq_ || !connected_) return MOSQ_ERR_SUCCESS;
    return mosquitto_subscribe(mosq_, nullptr, topic.c_str(), qos);
}

int MqttClient::Unsubscribe(const std::string& topic) {
    const std::lock_guard lock(subscriptionsMutex_);
    subscriptions_.erase(topic);
    if (!mosq_ || !connected_) {
        unsubscribed_.insert(topic);
        return MOSQ_ERR_SUCCESS;
    }
    const int rc = mosquitto_unsubscribe(mosq_, nullptr, topic.c_str());
    if (rc != MOSQ_ERR_SUCCESS) unsubscribed_.insert(topic);
    return rc;
}

int MqttClient::Publish(const std::string& topic, std::string_view payload, int qos, bool retain) {
    // Nothing is kept for later: a message sent while the connection is down is lost. Taken under the lock
    // so that the subscriptions made on a connect always go out first.
    const std::lock_guard lock(subscriptionsMutex_);
    if (!mosq_ || !connected_) return MOSQ_ERR_NO_CONN;
    if (payload.size() > static_cast<size_t>(INT_MAX)) return MOSQ_ERR_PAYLOAD_SIZE;
    return mosquitto_publish(mosq_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                             qos, retain);
}

std::string MqttClient::ErrorText(int code) {
    return mosquitto_strerror(code);
}

bool MqttClient::WaitForActivity(std::chrono::milliseconds limit) {
    std::unique_lock lock(wakeMutex_);
    // Counters instead of a flag: activity before the call is not missed, and a burst counts once.
    // With 5 against 3 seen, this returns at once and the next call waits for a sixth.
    const bool seen = wake_.wait_for(lock, limit, [this] { return activity_ != seenActivity_; });
    seenActivity_ = activity_;
    return seen;
}

void MqttClient::Touch() {
    const std::lock_guard lock(wakeMutex_);
    ++activity_;
    wake_.notify_all();
}

// --- Loop thread ---

void MqttClient::Run() {
    while (!stopping_) {
        if (!wantConnection_ && !socketOpen_) {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(kLoopTimeoutMs),
                           [this] { return stopping_.load(); });
            continue;
        }
        if (!socketOpen_) {
            Attempt();
            if (!socketOpen_) {
                Backoff();
                continue;
            }
        }
        // A Disconnect that came before or during Attempt may have found nothing to end, so it is
        // repeated here, once per attempt.
        if (!wantConnection_ && !disconnectSent_) {
            disconnectSent_ = true;
            mosquitto_disconnect(mosq_);
        }
        const int rc = mosquitto_loop(mosq_, kLoopTimeoutMs, 1);
        if (rc == MOSQ_ERR_SUCCESS) continue;
        const std::string reason = Reason(rc, errno);
        socketOpen_ = false;
        // OnDisconnectThunk may have cleared the flag inside the loop step; the exchange lets only
        // one of them report the end.
        if (connected_.exchange(false)) {
            if (callbacks_.onDisconnect) callbacks_.onDisconnect(!wantConnection_, reason);
            Touch();
        }
        // The socket failed before the broker answered, so onConnect has not run for this attempt
        // yet. A refusal was already reported by OnConnectThunk.
        if (!attemptSettled_) Failed(reason);
        if (!stopping_ && wantConnection_) Backoff();
    }
    // The disconnect Stop asked for still goes out before the socket closes.
    for (int i = 0; i < 3 && socketOpen_; ++i)
        if (mosquitto_loop(mosq_, kLoopTimeoutMs, 1) != MOSQ_ERR_SUCCESS) socketOpen_ = false;
    if (connected_.exchange(false) && callbacks_.onDisconnect) callbacks_.onDisconnect(true, {});
}

void MqttClient::Attempt() {
    ++attempts_;
    attemptSettled_ = false;
    disconnectSent_ = false;
    // The reconnect reuses the host, port and keep-alive stored by the first call.
    const int rc = firstAttempt_ ? mosquitto_connect_async(mosq_, options_.host.c_str(), options_.port,
                                                           options_.keepAliveSeconds)
                                 : mosquitto_reconnect_async(mosq_);
    const int err = errno;
    firstAttempt_ = false;
    if (rc == MOSQ_ERR_SUCCESS) {
        // Only means an attempt is under way; acceptance arrives later through OnConnectThunk.
        socketOpen_ = true;
        return;
    }
    Failed(Reason(rc, err));
}

void MqttClient::Failed(const std::string& reason) {
    attemptSettled_ = true;
    if (callbacks_.onConnect) callbacks_.onConnect(false, reason);
    Touch();
}

void MqttClient::Backoff() {
    {
        std::unique_lock lock(wakeMutex_);
        // Touch notifies the same condition variable, but the predicate lets only a stop cut the
        // delay short.
        wake_.wait_for(lock, delay_, [this] { return stopping_.load(); });
    }
    // With the default options the waits run 1, 2, 4, 8 and 16 seconds, then stay at 30.
    delay_ = std::min(delay_ * 2, options_.reconnectDelayMax);
}

void MqttClient::OnConnectThunk(mosquitto*, void* self, int rc) {
    auto& client = *static_cast<MqttClient*>(self);
    client.attemptSettled_ = true;
    if (rc != 0) {
        if (client.callbacks_.onConnect) client.callbacks_.onConnect(false, mosquitto_connack_string(rc));
        client.Touch();
        return;
    }
    client.delay_ = client.options_.reconnectDelay;
    {
        // Released before onConnect runs: the mutex is not recursive, and a callback that
        // subscribes or publishes would otherwise block on it.
        const std::lock_guard lock(client.subscriptionsMutex_);
        client.connected_ = true;
        for (const auto& [topic, qos] : client.subscriptions_)
            mosquitto_subscribe(client.mosq_, nullptr, topic.c_str(), qos);
        for (const std::string& topic : client.unsubscribed_)
            mosquitto_unsubscribe(client.mosq_, nullptr, topic.c_str());
        client.unsubscribed_.clear();
    }
    if (client.callbacks_.onConnect) client.callbacks_.onConnect(true, {});
    client.Touch();
}

void MqttClient::OnDisconnectThunk(mosquitto*, void* self, int rc) {
    auto& client = *static_cast<MqttClient*>(self);
    // A connection that was never accepted is reported as a failed connect, not as a disconnect.
    if (!client.connected_.exchange(false)) return;
    if (client.callbacks_.onDisconnect) client.callbacks_.onDisconnect(rc == 0, mosquitto_strerror(rc));
    client.Touch();
}

void MqttClient::OnMessageThunk(mosquitto*, void* self, const mosquitto_message* message) {
    auto& client = *static_cast<MqttClient*>(self);
    if (client.callbacks_.onMessage && message && message->topic) {
        // The view points into the library's message, so a callback that needs the payload later
        // has to copy it. A null payload becomes an empty view.
        const std::string_view payload(static_cast<const char*>(message->payload),
                                       message->payload ? static_cast<size_t>(message->payloadlen) : 0);
        client.callbacks_.onMessage(message->topic, payload, message->qos);
    }
    client.Touch();
}

}  // namespace platform
