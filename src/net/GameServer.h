#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Debugger.h"
#include "net/FrameCodec.h"
#include "net/HttpServer.h"
#include "net/MessageHandler.h"
#include "net/MessageUtil.h"

namespace google::protobuf {
class Message;
}
class ServerTime;

// The one connection to the game server. Requests go out through Send; replies wait in a queue and are
// handed to the registered handlers one message per frame, after the reply's code tip.
class GameServer : public HttpServer {
public:
    static constexpr int LENGTH = static_cast<int>(FrameCodec::LENGTH);

    // The reply envelope. Members the body lacks stay empty.
    struct ServerPacket {
        std::optional<std::string> token;
        std::optional<int64_t> serverTime;
        int32_t errorCode = 0;
        std::string data;

        // Nothing when `data` is not Base64.
        std::optional<std::vector<uint8_t>> GetDataBytes() const;
        // Nothing for a body that is not a JSON object or whose "errorCode" is missing or not a 32-bit
        // integer; a "serverTime" that is not a 64-bit integer, or a "token" of the wrong kind, is ignored.
        // Problems are logged.
        static std::optional<ServerPacket> Read(std::string_view text);
    };

    struct NetPacket {
        uint32_t msgId = 0;
        std::shared_ptr<const google::protobuf::Message> message;
    };

    class ITriggerAction {
    public:
        virtual ~ITriggerAction() = default;
        virtual void Trigger(const google::protobuf::Message& message) = 0;
        virtual bool Equals2(const ITriggerAction& other) const = 0;
    };

    template <class T>
    class TriggerAction final : public ITriggerAction {
    public:
        explicit TriggerAction(MessageHandler<T> handler) : callback(std::move(handler)) {}
        void Trigger(const google::protobuf::Message& message) override {
            callback(static_cast<const T&>(message));
        }
        bool Equals2(const ITriggerAction& other) const override {
            const auto* same = dynamic_cast<const TriggerAction<T>*>(&other);
            return same != nullptr && same->callback == callback;
        }
        MessageHandler<T> callback;
    };

    // The single connection; the first use makes the object "GameServer", kept across scene loads.
    static GameServer& Instance();

    template <class T>
    void Send(const T& message) {
        clientTime = GameTimeSeconds();
        SendPacket(MessageUtil::ToID<T>(), message);
    }

    template <class T>
    void SendPacket(uint32_t msgId, const T& message) {
        if (msgId == 0 || msgId > 0xFFFF) {
            Debugger::LogError("[GameServer] no message id for " + message.GetDescriptor()->name());
            return;
        }
        std::vector<uint8_t> frame = FrameCodec::Write(static_cast<uint16_t>(msgId), message);
        Debugger::DebugFormat("[GameServer] Send: {0}, length:{1}", message.GetDescriptor()->name(),
                              frame.size());
        Request(std::move(frame));
    }

    template <class T>
    void Register(MessageHandler<T> handler) {
        Add(MessageUtil::ToID<T>(), std::make_shared<TriggerAction<T>>(std::move(handler)));
    }
    template <class U, class T>
    void Register(U* object, void (U::*method)(const T&)) {
        Register<T>(MessageHandler<T>(object, method));
    }

    // Removes the first registration of an equal handler; nothing when there is none.
    template <class T>
    void UnRegister(const MessageHandler<T>& handler) {
        RemoveFirst(MessageUtil::ToID<T>(), TriggerAction<T>(handler));
    }
    template <class U, class T>
    void UnRegister(U* object, void (U::*method)(const T&)) {
        UnRegister<T>(MessageHandler<T>(object, method));
    }

    void SetGuid(int64_t id) { guid = id; }
    // Forgets the login (guid, token) and the received messages; queued frames and handlers stay.
    void Clear();

    // Server time in whole seconds.
    int64_t time() const;
    ServerTime& serverTime() const { return *m_Time; }

    // Decodes one reply frame into the receive queue; frames that do not decode are logged and skipped.
    void DataRecived(std::span<const uint8_t> frame);

    size_t pendingMessages() const { return m_Messages.size(); }
    size_t handlerCount(uint32_t msgId) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::string url() const override;
    void OnComplete(const std::string& text) override;
    void OnError() override;

private:
    static int32_t GameTimeSeconds();
    using HandlerList = std::vector<std::shared_ptr<ITriggerAction>>;
    void Add(uint32_t msgId, std::shared_ptr<ITriggerAction> handler);
    void RemoveFirst(uint32_t msgId, const ITriggerAction& handler);

    std::deque<NetPacket> m_Messages;
    // Lists are shared so that a dispatch pass keeps walking its list when the last handler leaves it.
    std::unordered_map<uint32_t, std::shared_ptr<HandlerList>> m_TriggerActionDict;
    std::unique_ptr<ServerTime> m_Time;
};
