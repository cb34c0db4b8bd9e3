/*
 * Receives game-server replies and dispatches their messages to handlers. OnComplete reads the
 * JSON envelope, updates clock and token, then cuts the Base64 data into frames, which DataRecived
 * decodes into m_Messages. Update later takes one message from that queue and calls the handlers
 * registered under its id. Receiving and handling are thus separate steps, and handlers run from
 * Update, not from the reply callback. Awake must have run before serverTime() is used, since it
 * creates m_Time.
 */
#include "net/GameServer.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/Base64.h"
#include "framework/GameConst.h"
#include "net/ReplyReactions.h"
#include "net/ServerTime.h"

namespace {

std::optional<int64_t> AsInt64(const nlohmann::json& value) {
    // Unsigned goes first because is_number_integer is true for unsigned values as well, and one
    // above the int64_t maximum must be refused, not wrapped. Fractions and numbers in quotes give
    // nothing.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::optional(static_cast<int64_t>(v))
                   : std::nullopt;
    }
    return value.is_number_integer() ? std::optional(value.get<int64_t>()) : std::nullopt;
}

// Refuses instead of truncating: 2147483648 gives nothing.
std::optional<int32_t> AsInt32(const nlohmann::json& value) {
    const std::optional<int64_t> v = AsInt64(value);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*v);
}

}  // namespace

std::optional<std::vector<uint8_t>> GameServer::ServerPacket::GetDataBytes() const {
    return Base64::Decode(data);
}

std::optional<GameServer::ServerPacket> GameServer::ServerPacket::Read(std::string_view text) {
    // The false turns parse exceptions off; broken text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Debugger::LogWarning("[GameServer] reply is not a JSON object, dropped");
        return std::nullopt;
    }
    ServerPacket packet;
    // The one member a reply cannot do without. The others may be missing or of the wrong kind and
    // the packet is still returned.
    const auto errorCode = json.find("errorCode");
    const std::optional<int32_t> code = errorCode == json.end() ? std::nullopt : AsInt32(*errorCode);
    if (!code) {
        Debugger::LogWarning("[GameServer] reply without a valid errorCode, dropped");
        return std::nullopt;
    }
    packet.errorCode = *code;

    const auto serverTime = json.find("serverTime");
    if (serverTime == json.end()) {
        Debugger::LogWarning("[GameServer] reply without serverTime, the clock is kept");
    } else if (!(packet.serverTime = AsInt64(*serverTime))) {
        Debugger::LogWarning("[GameServer] reply serverTime is not a 64-bit integer, the clock is kept");
    }

    const auto token = json.find("token");
    if (token != json.end() && token->is_string()) {
        packet.token = token->get<std::string>();
    } else if (token != json.end() && !token->is_null()) {
        Debugger::LogWarning("[GameServer] reply token is not text, ignored");
    }

    const auto data = json.find("data");
    if (data != json.end() && data->is_string()) {
        packet.data = data->get<std::string>();
    } else if (data != json.end() && !data->is_null()) {
        Debugger::LogWarning("[GameServer] reply data is not text, no frames read");
    }
    return packet;
}

GameServer& GameServer::Instance() {
    static engine::Ref<GameServer> instance;
    // An object already marked for destruction counts as gone, so a call during teardown gets a
    // new server with no handlers and an empty queue.
    if (GameServer* live = instance.get(); live != nullptr && !live->destroyPending()) {
        return *live;
    }
    engine::GameObject& object = engine::GameObject::Create("GameServer");
    engine::DontDestroyOnLoad(object);
    GameServer& server = object.AddComponent<GameServer>();
    instance = engine::Ref<GameServer>(&server);
    return server;
}

void GameServer::Awake() {
    token.clear();
    MessageUtil::Init();
    m_Time = std::make_unique<ServerTime>();
}

void GameServer::OnDestroy() {
    if (m_Time) {
        m_Time->Destroy();
    }
}

std::string GameServer::url() const {
    return GameConst::HttpServerUrl();
}

void GameServer::Clear() {
    guid = 0;
    token.clear();
    m_Messages.clear();
}

int64_t GameServer::time() const {
    // Answers 0 until Awake has made the clock.
    return m_Time ? m_Time->time : 0;
}

int32_t GameServer::GameTimeSeconds() {
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined. 12.9 seconds give 12.
    const double seconds = std::floor(static_cast<double>(engine::Time::time()));
    return static_cast<int32_t>(
        std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

size_t GameServer::handlerCount(uint32_t msgId) const {
    const auto found = m_TriggerActionDict.find(msgId);
    return found == m_TriggerActionDict.end() ? 0 : found->second->size();
}

// Duplicates are kept, so a handler added twice is called twice and needs two removals. If the
// last handler has left during a dispatch pass, this starts another list, which that pass does not
// see.
void GameServer::Add(uint32_t msgId, std::shared_ptr<ITriggerAction> handler) {
    auto& list = m_TriggerActionDict[msgId];
    if (!list) {
        list = std::make_shared<HandlerList>();
    }
    list->push_back(std::move(handler));
}

void GameServer::RemoveFirst(uint32_t msgId, const ITriggerAction& handler) {
    const auto found = m_TriggerActionDict.find(msgId);
    if (found == m_TriggerActionDict.end()) {
        return;
    }
    HandlerList& list = *found->second;
    // Equals2 needs the same message type and an equal callback, so the temporary built by
    // UnRegister matches the stored object.
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const auto& h) { return h->Equals2(handler); });
    if (entry == list.end()) {
        return;
    }
    list.erase(entry);
    // Empty lists are not kept: an id found in the map has at least one handler.
    if (list.empty()) {
        m_TriggerActionDict.erase(found);
    }
}

void GameServer::OnComplete(const std::string& text) {
    const std::optional<ServerPacket> packet = ServerPacket::Read(text);
    if (!packet) {
        return;
    }
    // Clock and token are taken before the error code is looked at, so an error reply still
    // updates them.
    if (packet->serverTime && m_Time) {
        m_Time->Sync(*packet->serverTime);
    }
    // A token is accepted only while none is held; later ones are ignored until Awake or Clear
    // empties it.
    if (token.empty() && packet->token) {
        token = *packet->token;
    }
    Debugger::DebugFormat("[GameServer] serverTime:{0}, errorCode:{1}", packet->serverTime.value_or(-1),
                          packet->errorCode);
    if (packet->errorCode != 0) {
        ReplyReactions::OnErrorCode();
        return;
    }
    const std::optional<std::vector<uint8_t>> bytes = packet->GetDataBytes();
    if (!bytes) {
        Debugger::LogWarning("[GameServer] reply data is not Base64, no frames read");
        return;
    }
    // Cut calls back before it returns, so the views into the local bytes stay valid while
    // DataRecived decodes them.
    FrameCodec::Cut(*bytes, [this](std::span<const uint8_t> frame) { DataRecived(frame); });
}

void GameServer::DataRecived(std::span<const uint8_t> frame) {
    std::optional<FrameCodec::Decoded> decoded = FrameCodec::Decode(frame);
    // Skips this frame only; Cut goes on with the next one.
    if (!decoded) {
        return;
    }
    Debugger::DebugFormat("[GameServer] Receive: {0}, length = {1}, data length = {2}",
                          MessageUtil::IdName(decoded->msgId), frame.size(), frame.size());
    m_Messages.push_back(NetPacket{decoded->msgId, std::move(decoded->message)});
}

void GameServer::OnError() {
    // Only logs. HttpServer has emptied its queue by then, so the frames of a failed post are not
    // sent again.
    Debugger::LogError("GameServer 收取数据出错");
}

void GameServer::Update() {
    if (m_Messages.empty()) {
        return;
    }
    // Taken off the queue before any handler runs, so a handler may call Clear, and a failing one
    // does not see the same message again next frame.
    const NetPacket packet = std::move(m_Messages.front());
    m_Messages.pop_front();
    ReplyReactions::ShowCodeTip(*packet.message);

    const auto found = m_TriggerActionDict.find(packet.msgId);
    // A message nobody listens for is used up here, after its code tip.
    if (found == m_TriggerActionDict.end()) {
        return;
    }
    // By position, the length read again before each call: a handler that removes itself shifts the next
    // one into its place (which then waits for the next message); one added now runs in this pass.
    const std::shared_ptr<HandlerList> list = found->second;
    // With handlers A, B, C, if A removes itself at i = 0 the list becomes B, C and i = 1 calls C.
    for (size_t i = 0; i < list->size(); ++i) {
        // The copy keeps the handler alive while it runs, even if it unregisters itself.
        const std::shared_ptr<ITriggerAction> action = (*list)[i];
        try {
            action->Trigger(*packet.message);
        } catch (const std::exception& error) {
            Debugger::LogError(std::string("[GameServer] handler of ") + MessageUtil::IdName(packet.msgId) +
                               " failed: " + error.what());
            // A failure ends the pass: the handlers after this one do not get the message.
            return;
        }
    }
}
