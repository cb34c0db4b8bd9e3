/*
 * Bridges libmosquitto's callbacks, which run on its loop thread, to blocking calls made by a
 * test. Callbacks change the shared state under mutex_ and notify changed_; WaitFor sleeps on that
 * until its predicate holds or time runs out. Subscribe and Publish store the library's message id
 * as pending, and the matching acknowledgement erases it. The constructor leaves early when a step
 * fails, with connected() still false.
 */
#include "support/MqttPeer.h"

#include <mosquitto.h>

#include <climits>

namespace testing_support {

MqttPeer::MqttPeer(const std::string& host, int port) {
    mosquitto_lib_init();
    // A null id with a clean session lets the library make one up; `this` comes back as the `self`
    // argument of the callbacks.
    mosq_ = mosquitto_new(nullptr, true, this);
    if (!mosq_) return;
    // The peer may publish far ahead of the broker's acknowledgements.
    mosquitto_max_inflight_messages_set(mosq_, 0);
    mosquitto_connect_callback_set(mosq_, &MqttPeer::OnConnect);
    mosquitto_subscribe_callback_set(mosq_, &MqttPeer::OnSubscribe);
    mosquitto_publish_callback_set(mosq_, &MqttPeer::OnPublish);
    mosquitto_message_callback_set(mosq_, &MqttPeer::OnMessage);
    // Only prepares the connection; the loop thread started next carries it out.
    if (mosquitto_connect_async(mosq_, host.c_str(), port, 60) != MOSQ_ERR_SUCCESS) return;
    if (mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS) return;
    WaitFor(kLimit, [this] { return connected_; });
}

MqttPeer::~MqttPeer() {
    if (!mosq_) return;
    // The order matters: disconnecting lets the loop end, the unforced stop joins its thread, and
    // only then can the handle go. After the join no callback can touch this object.
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
}

// The predicate runs with mutex_ held, so it has to read the fields directly; calling connected()
// or received() from it would lock the mutex twice.
template <class Predicate>
bool MqttPeer::WaitFor(std::chrono::milliseconds limit, Predicate done) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, done);
}

bool MqttPeer::connected() const {
    const std::lock_guard lock(mutex_);
    return connected_;
}

bool MqttPeer::Subscribe(const std::string& topic, int qos) {
    int mid = 0;
    {
        // Held across the call, so the acknowledgement cannot be handled before the id is pending.
        const std::lock_guard lock(mutex_);
        if (!mosq_ || mosquitto_subscribe(mosq_, &mid, topic.c_str(), qos) != MOSQ_ERR_SUCCESS) return false;
        pendingSubscriptions_.insert(mid);
    }
    return WaitFor(kLimit, [&] { return pendingSubscriptions_.count(mid) == 0; });
}

bool MqttPeer::Publish(const std::string& topic, std::string_view payload, int qos, bool wait) {
    // The library takes the length as an int, so a larger payload is refused before the cast.
    if (!mosq_ || payload.size() > static_cast<size_t>(INT_MAX)) return false;
    int mid = 0;
    {
        // Held for the same reason as in Subscribe: an id erased before it was inserted would stay
        // pending forever.
        const std::lock_guard lock(mutex_);
        if (mosquitto_publish(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                              qos, false) != MOSQ_ERR_SUCCESS)
            return false;
        pendingPublishes_.insert(mid);
    }
    // Without the wait, true means only that the library accepted the message; WaitForPublished
    // can collect the acknowledgements later.
    return !wait || WaitFor(kLimit, [&] { return pendingPublishes_.count(mid) == 0; });
}

bool MqttPeer::WaitForPublished(std::chrono::milliseconds limit) {
    return WaitFor(limit, [this] { return pendingPublishes_.empty(); });
}

bool MqttPeer::WaitForMessages(size_t count, std::chrono::milliseconds limit) {
    return WaitFor(limit, [&] { return received_ >= count; });
}

std::vector<MqttPeer::Message> MqttPeer::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

size_t MqttPeer::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

// Resets the list and the counter together, so WaitForMessages counts from here. Pending ids are
// kept.
void MqttPeer::Clear() {
    const std::lock_guard lock(mutex_);
    messages_.clear();
    received_ = 0;
}

void MqttPeer::OnConnect(mosquitto*, void* self, int rc) {
    auto& peer = *static_cast<MqttPeer*>(self);
    const std::lock_guard lock(peer.mutex_);
    // Zero means accepted. After a refusal the flag stays false, so the constructor waits out its
    // limit.
    peer.connected_ = rc == 0;
    peer.changed_.notify_all();
}

void MqttPeer::OnSubscribe(mosquitto*, void* self, int mid, int, const int*) {
    auto& peer = *static_cast<MqttPeer*>(self);
    const std::lock_guard lock(peer.mutex_);
    peer.pendingSubscriptions_.erase(mid);
    peer.changed_.notify_all();
}

void MqttPeer::OnPublish(mosquitto*, void* self, int mid) {
    auto& peer = *static_cast<MqttPeer*>(self);
    const std::lock_guard lock(peer.mutex_);
    peer.pendingPublishes_.erase(mid);
    peer.changed_.notify_all();
}

void MqttPeer::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto& peer = *static_cast<MqttPeer*>(self);
    const std::lock_guard lock(peer.mutex_);
    // The library frees the message after the callback, so topic and payload are copied. An empty
    // message may carry a null payload, which becomes an empty string.
    peer.messages_.push_back({message->topic,
                              std::string(static_cast<const char*>(message->payload),
                                          message->payload ? static_cast<size_t>(message->payloadlen) : 0),
                              message->qos});
    ++peer.received_;
    peer.changed_.notify_all();
}

}  // namespace testing_support
