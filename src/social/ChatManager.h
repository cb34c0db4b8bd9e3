#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Args.h"
#include "framework/BaseInstance.h"
#include "social/ChatMessage.h"

// World chat and private chat between friends over the broker connection. Records of the world topic and of
// the player's own private topic are queued as they arrive and filed one per frame into a short history per
// channel; each filed record is announced under its channel's name with [the record].
class ChatManager : public BaseInstance<ChatManager> {
public:
    static constexpr int MaxMessageCount = 20;
    static constexpr const char* WORLD_CHANNEL = "world_channel";
    // Received records waiting to be filed; the oldest go first when more arrive.
    static constexpr size_t kMaxQueued = 200;

    ~ChatManager();

    // Once at start-up: connects and waits for "start_chat_service".
    void Init();
    // Once per frame: takes what the connection received and files at most one record.
    void Update();
    // Shutdown: unsubscribes and ends the connection.
    void Destroy();

    // World chat: published at level 0, filed when it comes back from the broker.
    void SendMessage(const std::string& channel, const std::string& content);
    // Private chat: filed at once under the friend's channel, then published at level 1.
    void SendFriendMessage(const std::string& channel, const std::string& content, int64_t targetUuid);

    // The channel's history, oldest first; empty for a channel that never filed a record.
    std::vector<std::shared_ptr<ChatMessage>> GetMessageListFromChannel(const std::string& channel) const;
    std::string GetTopics(const std::string& id) const;
    std::string FriendChannel(int64_t friendUuid) const;

    void OnStartChatService(const Args& args);
    void OnStopChatService(const Args& args);
    void OnMqttMessage(const Args& args);

    bool subscribed() const { return m_Subscribed; }
    size_t queued() const { return _queue.size(); }

private:
    void Subscribe();
    void UnSubscribe();
    void CloseMqtt();
    void AddMessage(const std::shared_ptr<ChatMessage>& message);
    std::shared_ptr<ChatMessage> FormatMessage(const std::string& channel, const std::string& content,
                                               int64_t targetUuid) const;
    static std::string OwnUuid();

    std::unordered_map<std::string, std::deque<std::shared_ptr<ChatMessage>>> m_MessageMap;
    std::deque<std::shared_ptr<ChatMessage>> _queue;
    bool m_Inited = false;
    bool m_Subscribed = false;
    // The private channel of the last subscription: unsubscribed by a stop, replaced by another account's.
    std::string m_OwnChannel;
};
