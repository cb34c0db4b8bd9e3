/*
 * Moves chat records between the broker connection and per-channel histories. Init connects and
 * registers the start handler; a start then adds the stop and message handlers and subscribes the
 * topics. Message events pass through OnMqttMessage into the queue, and Update takes one record a
 * frame from there to AddMessage, which files and announces it. A private message being sent goes
 * to AddMessage directly, without the queue.
 */
#include "social/ChatManager.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "net/GameServer.h"
#include "social/ChatEvent.h"
#include "social/MqttManager.h"
#include "ui/gameplay/UIScene.h"

// The handlers are bound to this object, so none may outlive it. The start handler stays
// registered through stops and is therefore removed whatever m_Subscribed says; the other two
// exist only while subscribed.
ChatManager::~ChatManager() {
    BroadcastEvent::Unregister(ChatEvent::START_CHAT_SERVICE,
                               BroadcastEventHandler(this, &ChatManager::OnStartChatService));
    if (!m_Subscribed) return;
    BroadcastEvent::Unregister(ChatEvent::STOP_CHAT_SERVICE,
                               BroadcastEventHandler(this, &ChatManager::OnStopChatService));
    BroadcastEvent::Unregister(ChatEvent::MQTT_MESSAGE,
                               BroadcastEventHandler(this, &ChatManager::OnMqttMessage));
}

void ChatManager::Init() {
    if (m_Inited) return;
    m_Inited = true;
    MqttManager::Instance().InitAndConnect();
    BroadcastEvent::Register(ChatEvent::START_CHAT_SERVICE,
                             BroadcastEventHandler(this, &ChatManager::OnStartChatService));
}

void ChatManager::Update() {
    MqttManager::Instance().DispatchReceived();
    if (_queue.empty()) return;
    // Taken off the queue before filing, because the announcement runs other code that may change
    // the queue, for instance by starting chat for another account.
    std::shared_ptr<ChatMessage> next = std::move(_queue.front());
    _queue.pop_front();
    AddMessage(next);
}

void ChatManager::Destroy() {
    CloseMqtt();
}

void ChatManager::CloseMqtt() {
    // The topics are given up before the connection ends.
    UnSubscribe();
    MqttManager::Instance().OnDestroy();
}

std::string ChatManager::OwnUuid() {
    const auto self = Account::self();
    return self ? std::to_string(self->uuid()) : std::string();
}

std::string ChatManager::GetTopics(const std::string& id) const {
    return GameConst::HttpServerUrl() + "::" + id;
}

// The sum is the same from both sides: players 1001 and 2002 each get "3003". Without an account
// the own part is 0.
std::string ChatManager::FriendChannel(int64_t friendUuid) const {
    const auto self = Account::self();
    const int64_t own = self ? self->uuid() : 0;
    // Wraps like the 64-bit sum it stands for instead of overflowing.
    return std::to_string(
        static_cast<int64_t>(static_cast<uint64_t>(friendUuid) + static_cast<uint64_t>(own)));
}

// --- Subscribing ---

void ChatManager::OnStartChatService(const Args&) {
    Subscribe();
}

void ChatManager::OnStopChatService(const Args&) {
    UnSubscribe();
}

// May run again while subscribed: m_Subscribed keeps the handlers from being registered twice,
// while the topics are requested each time.
void ChatManager::Subscribe() {
    MqttManager& mqtt = MqttManager::Instance();
    const std::string own = OwnUuid();
    // Another account's records are not this one's: its topic goes, and so do the histories.
    if (!m_OwnChannel.empty() && m_OwnChannel != own) {
        // After a stop the old topic is already unsubscribed, so only the records are left to
        // clear.
        if (m_Subscribed) mqtt.Unsubscribe(GetTopics(m_OwnChannel));
        m_MessageMap.clear();
        _queue.clear();
    }
    if (!m_Subscribed) {
        m_Subscribed = true;
        BroadcastEvent::Register(ChatEvent::STOP_CHAT_SERVICE,
                                 BroadcastEventHandler(this, &ChatManager::OnStopChatService));
        BroadcastEvent::Register(ChatEvent::MQTT_MESSAGE,
                                 BroadcastEventHandler(this, &ChatManager::OnMqttMessage));
    }
    // Kept because the account may have changed by the time the topic has to be unsubscribed.
    // Empty without an account, which leaves only the world topic.
    m_OwnChannel = own;
    mqtt.Subscribe(GetTopics(WORLD_CHANNEL));
    if (!own.empty()) mqtt.Subscribe(GetTopics(own));
    UIScene::m_isShowLabaHongDian = false;
}

// Leaves m_OwnChannel, the histories and the queue alone, so the same account finds its records
// after a restart, and Update still files what was waiting.
void ChatManager::UnSubscribe() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    BroadcastEvent::Unregister(ChatEvent::STOP_CHAT_SERVICE,
                               BroadcastEventHandler(this, &ChatManager::OnStopChatService));
    BroadcastEvent::Unregister(ChatEvent::MQTT_MESSAGE,
                               BroadcastEventHandler(this, &ChatManager::OnMqttMessage));
    MqttManager& mqtt = MqttManager::Instance();
    mqtt.Unsubscribe(GetTopics(WORLD_CHANNEL));
    if (!m_OwnChannel.empty()) mqtt.Unsubscribe(GetTopics(m_OwnChannel));
}

// --- Receiving ---

// [text, topic]: a record is kept only when it is well formed, its channel is the world or this player, and
// it came on that channel's own topic.
void ChatManager::OnMqttMessage(const Args& args) {
    if (args.size() < 2 || args[0].kind() != Arg::Kind::String || args[1].kind() != Arg::Kind::String) return;
    std::optional<ChatMessage> record = ChatMessage::FromJson(args[0].GetString());
    if (!record) {
        Debugger::LogWarning("chat: dropped a record that is not a chat message on " + args[1].GetString());
        return;
    }
    // The test for an empty own channel matters: a record without a channel member reads as an
    // empty channel and would otherwise match when there is no account.
    if (record->channel != WORLD_CHANNEL && (m_OwnChannel.empty() || record->channel != m_OwnChannel)) return;
    // A record naming "world_channel" that came on the player's private topic is dropped here.
    if (GetTopics(record->channel) != args[1].GetString()) return;
    // From an empty queue, 250 accepted records arriving between two frames leave the last 200.
    if (_queue.size() >= kMaxQueued) _queue.pop_front();
    _queue.push_back(std::make_shared<ChatMessage>(std::move(*record)));
}

void ChatManager::AddMessage(const std::shared_ptr<ChatMessage>& message) {
    auto& history = m_MessageMap[message->channel];
    // The 21st record of a channel pushes out its first.
    if (history.size() >= static_cast<size_t>(MaxMessageCount)) history.pop_front();
    history.push_back(message);
    // Overwrites any time the sender wrote, and comes before the announcement so that listeners
    // see it.
    message->receiveTime = GameServer::Instance().time();
    BroadcastEvent::Dispatch(message->channel, Args{message});
}

std::vector<std::shared_ptr<ChatMessage>> ChatManager::GetMessageListFromChannel(
    const std::string& channel) const {
    // Looks up without creating an entry. The returned list is a copy, but its records are shared
    // with the history.
    const auto it = m_MessageMap.find(channel);
    if (it == m_MessageMap.end()) return {};
    return {it->second.begin(), it->second.end()};
}

// --- Sending ---

std::shared_ptr<ChatMessage> ChatManager::FormatMessage(const std::string& channel,
                                                        const std::string& content,
                                                        int64_t targetUuid) const {
    const Account& account = Account::Instance();
    const auto self = Account::self();
    auto message = std::make_shared<ChatMessage>();
    message->channel = channel;
    message->content = content;
    // The account's selfName wins, then the player's name; with neither the sender name is empty.
    message->senderName = !account.selfName.empty() ? account.selfName : self ? self->name() : std::string();
    message->senderUuid = OwnUuid();
    message->senderHeadIcon = account.headUrl;
    message->sendTime = GameServer::Instance().time();
    message->targetUuid = std::to_string(targetUuid);
    message->receiveTime = 0;
    return message;
}

// Not filed here, or the copy coming back from the broker would appear as a second record.
void ChatManager::SendMessage(const std::string& channel, const std::string& content) {
    const auto message = FormatMessage(channel, content, 0);
    MqttManager::Instance().Publish(GetTopics(channel), message->ToJson());
}

void ChatManager::SendFriendMessage(const std::string& channel, const std::string& content,
                                    int64_t targetUuid) {
    const auto message = FormatMessage(channel, content, targetUuid);
    // The friend's channel is not one this player receives, so no copy would come back to be
    // filed. Filing first also stamps receiveTime before the text is made.
    AddMessage(message);
    MqttManager::Instance().PublishRoomChat(GetTopics(channel), message->ToJson());
}
