// Chat receiving: 10,000 world records published at level 1 by a peer and carried through a real broker to
// the "world_channel" events of the chat service (the client's loop thread, the checked receive queue, the
// main-thread dispatch, parsing and the one-record-per-frame filing, frames stepped back to back), next to a
// raw libmosquitto subscriber receiving the same records. The peer keeps at most kWindow records ahead of
// what the receiving side has taken, the same for both, so no queue on the way overflows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/MqttManager.h"
#include "support/MosquittoBroker.h"
#include "support/MqttPeer.h"
#include "support/TempFolder.h"
#include "support/UseBroker.h"

namespace {

constexpr size_t kRecords = 10000;
constexpr size_t kWindow = 100;

using testing_support::MosquittoBroker;
using testing_support::MqttPeer;

MosquittoBroker& Broker() {
    static MosquittoBroker broker;
    return broker;
}

std::vector<std::string> Payloads() {
    std::vector<std::string> out;
    out.reserve(kRecords);
    for (size_t i = 0; i < kRecords; ++i) {
        ChatMessage message;
        message.channel = ChatManager::WORLD_CHANNEL;
        message.senderName = "Survivor " + std::to_string(i % 50);
        message.senderUuid = std::to_string(900000 + i % 50);
        message.senderHeadIcon = "https://graph.example/" + message.senderUuid + "/picture";
        message.sendTime = 1700000000 + static_cast<int64_t>(i);
        message.targetUuid = "0";
        message.content = "Anyone near the north bunker? Need wood and two bandages, will trade.";
        out.push_back(message.ToJson());
    }
    return out;
}

size_t& filed() {
    static size_t count = 0;
    return count;
}
void OnWorld(const Args&) {
    ++filed();
}

// The chat service as the client runs it, subscribed to the world topic of the broker.
class ChatClient {
public:
    ChatClient() {
        engine::Application::SetPersistentDataPath(dir_.path());
        GameConst::Reload();
        GameConst::SetHttpServerUrl("http://127.0.0.1:9/bench/");
        testing_support::UseBroker(Broker());
        ChatManager::Instance().Init();
        BroadcastEvent::Dispatch("start_chat_service", Args{});
        BroadcastEvent::Register(ChatManager::WORLD_CHANNEL, BroadcastEventHandler(&OnWorld));
        topic_ = ChatManager::Instance().GetTopics(ChatManager::WORLD_CHANNEL);
    }
    ~ChatClient() {
        ChatManager::Instance().Destroy();
        ChatManager::ClearInstance();
        MqttManager::ClearInstance();
        BroadcastEvent::Clear();
    }
    const std::string& topic() const { return topic_; }
    // Frames until one world record published by `peer` has been filed; false after 10 s.
    bool Ready(MqttPeer& peer, const std::string& payload) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        filed() = 0;
        while (filed() == 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (MqttManager::Instance().IsConnected()) peer.Publish(topic_, payload, 1);
            MqttManager::Instance().WaitForActivity(std::chrono::milliseconds(20));
            for (int i = 0; i < 5; ++i) Frame();
        }
        return true;
    }
    static void Frame() {
        engine::Runtime::Step(0.0f);
        ChatManager::Instance().Update();
    }

private:
    testing_support::TempFolder dir_;
    std::string topic_;
};

void BM_WorldChannelEvents(benchmark::State& state) {
    const auto payloads = Payloads();
    engine::Log::Capture quiet;
    ChatClient client;
    MqttPeer publisher(Broker().host(), Broker().port());
    if (!client.Ready(publisher, payloads[0])) {
        state.SkipWithError("the chat service never received from the broker");
        return;
    }
    for (auto _ : state) {
        filed() = 0;
        size_t sent = 0;
        while (filed() < kRecords) {
            while (sent < kRecords && sent - filed() < kWindow)
                publisher.Publish(client.topic(), payloads[sent++], 1, false);
            ChatClient::Frame();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}

void BM_RawSubscriber(benchmark::State& state) {
    const auto payloads = Payloads();
    const std::string topic = MosquittoBroker::TopicPrefix() + "raw/world_channel";
    MqttPeer publisher(Broker().host(), Broker().port());
    MqttPeer subscriber(Broker().host(), Broker().port());
    if (!subscriber.Subscribe(topic, 2)) {
        state.SkipWithError("the raw subscriber could not subscribe");
        return;
    }
    for (auto _ : state) {
        subscriber.Clear();
        size_t sent = 0;
        size_t received = 0;
        while (received < kRecords) {
            while (sent < kRecords && sent - received < kWindow)
                publisher.Publish(topic, payloads[sent++], 1, false);
            subscriber.WaitForMessages(received + 1, std::chrono::milliseconds(100));
            received = subscriber.received();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}

BENCHMARK(BM_RawSubscriber)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WorldChannelEvents)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("world_channel events / raw subscriber (goal: at most 1.5)", "BM_WorldChannelEvents",
                        "BM_RawSubscriber");
    benchmark::Shutdown();
    return 0;
}
