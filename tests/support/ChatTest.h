#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "game/Account.h"
#include "game/PlayerVO.h"
#include "social/ChatManager.h"
#include "social/MqttManager.h"
#include "support/Frames.h"
#include "support/MosquittoBroker.h"
#include "support/MqttPeer.h"
#include "support/UseBroker.h"
#include "support/game/GameNetTestSupport.h"

namespace social_test {

// The chat service against the program's mosquitto broker and the fake game server, with the chat
// connection pointed at the broker through the settings file. `Base` is the game-server fixture below it.
template <class Base = game_test::GameNetTest>
class ChatTestOf : public Base {
protected:
    static constexpr int64_t kFriend = 555;

    void SetUp() override {
        Base::SetUp();
        testing_support::UseBroker(broker);
    }

    // Logs in over the game server as a player allowed to chat; the login reply starts the chat service.
    void LogIn(int64_t uuid = game_test::kPlayerUuid, const std::string& name = "Ada") {
        auto reply = game_test::LoginReply();
        reply.mutable_player()->set_uuid(uuid);
        reply.mutable_player()->set_name(name);
        reply.set_allowchat(1);
        this->server.template Answer<proto::Message::CS_Login>(reply);
        Account::Instance().Login();
        ASSERT_TRUE(Base::StepUntil([uuid] { return Account::self() && Account::self()->uuid() == uuid; }));
        ASSERT_TRUE(ChatManager::Instance().subscribed());
    }

    // Connected, and every topic asked for so far is subscribed at the broker: a probe published on this
    // connection after the subscriptions comes back through the broker, which handles them in order.
    void Ready() {
        ASSERT_TRUE(Until([] { return MqttManager::Instance().IsConnected(); }));
        MqttManager& mqtt = MqttManager::Instance();
        const std::string probe = Topic("probe");
        game_test::EventRecorder raw("mqtt_message");
        mqtt.Subscribe(probe);
        mqtt.PublishRoomChat(probe, "probe");
        ASSERT_TRUE(Until([&] {
            for (const Args& args : raw.calls())
                if (args[1].GetString() == probe) return true;
            return false;
        }));
        mqtt.Unsubscribe(probe);
    }

    // One frame as the launcher runs it, with the chat service's turn.
    static void Frame() {
        Base::StepFrame();
        ChatManager::Instance().Update();
    }
    // Frames until `done`, waiting for the broker or the game server in between; false after `limit`.
    static bool Until(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testing_support::StepUntil(done, limit, Frame, [] {
            MqttManager::Instance().WaitForActivity(std::chrono::milliseconds(5));
            platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(1));
        });
    }
    // Waits, stepping no frame, until the connection holds `count` received texts.
    static bool Received(size_t count) {
        return testing_support::StepUntil(
            [count] { return MqttManager::Instance().receivedCount() >= count; }, std::chrono::seconds(5),
            [] {}, [] { MqttManager::Instance().WaitForActivity(std::chrono::milliseconds(5)); });
    }

    static std::string Topic(const std::string& id) { return ChatManager::Instance().GetTopics(id); }
    // A chat record from another player, as its client writes it.
    static std::string Record(const std::string& channel, const std::string& content,
                              const std::string& sender = "900") {
        ChatMessage message;
        message.channel = channel;
        message.senderName = "Peer";
        message.senderUuid = sender;
        message.sendTime = 1234;
        message.targetUuid = channel == ChatManager::WORLD_CHANNEL ? "0" : channel;
        message.content = content;
        return message.ToJson();
    }
    testing_support::MqttPeer Peer() const { return testing_support::MqttPeer(broker.host(), broker.port()); }

    testing_support::MosquittoBroker& broker = testing_support::MosquittoBroker::Shared();
};

class ChatTest : public ChatTestOf<> {};

}  // namespace social_test
