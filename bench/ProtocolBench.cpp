// The protocol path: a batch of ten typical requests encoded, framed and Base64'd for one post, and a
// 64 KiB reply Base64-decoded, cut into frames and decoded; each next to protobuf's own serialise or parse
// of the same records.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/RatioReporter.h"
#include "framework/Base64.h"
#include "net/FrameCodec.h"
#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"

namespace {

using google::protobuf::Message;
// The writer closure holds a raw pointer into the message that `second` owns. Moving a record is
// fine, since the heap object stays where it is, but replacing or resetting `second` leaves
// `write` pointing at a dead message.
struct Record {
    uint16_t first = 0;
    std::unique_ptr<Message> second;
    // The typed frame writer, as GameServer::Send<T> reaches it.
    std::function<std::vector<uint8_t>()> write;
};
using Records = std::vector<Record>;

// T has to be the concrete message class, because the id is looked up from the type and the
// closure calls the typed overload of the frame writer. The record comes in by value, so callers
// keep their own copy.
template <class T>
void Add(Records& records, T record) {
    const auto id = static_cast<uint16_t>(MessageUtil::ToID<T>());
    auto owned = std::make_unique<T>(std::move(record));
    // Taken before `owned` is moved into the record, after which `owned` is null.
    const T* typed = owned.get();
    records.push_back({id, std::move(owned), [id, typed] { return FrameCodec::Write(id, *typed); }});
}

// Builds the ten requests once, outside any timing. Both encode benchmarks call it, so they work
// on equal field values, and a change here shifts both sides of the ratio.
Records TypicalRequests() {
    using M = proto::Message;
    Records r;
    M::CS_Login login;
    login.set_socialid(0);
    login.set_version("1.4.2");
    Add(r, login);
    M::CS_CraftItem craft;
    craft.set_id(30012);
    Add(r, craft);
    M::CS_DragItem drag;
    drag.set_fromuuid(912345678901);
    drag.set_fromindex(3);
    drag.set_touuid(912345678902);
    drag.set_toindex(0);
    Add(r, drag);
    M::CS_Collect collect;
    collect.set_mapid(0);
    collect.set_uuid(77000012345);
    Add(r, collect);
    M::CS_Attack attack;
    attack.set_attackid(1234567);
    attack.set_defencedid(7654321);
    attack.mutable_defencepos()->set_x(12.5f);
    attack.mutable_defencepos()->set_y(-3.25f);
    attack.set_islurk(0);
    Add(r, attack);
    M::CS_ConsumeHealth health;
    health.set_value(0);
    health.mutable_pos()->set_x(4.0f);
    health.mutable_pos()->set_y(9.5f);
    Add(r, health);
    M::CS_Build build;
    build.mutable_position()->set_x(14);
    build.mutable_position()->set_y(22);
    build.set_modelid(1000101);
    build.set_direction(2);
    Add(r, build);
    // With no field set, the payload is empty and what gets measured for this request is nearly
    // all framing.
    Add(r, M::CS_Mail_Sync{});
    M::CS_ChangeGearState gear;
    gear.set_id(5500001);
    gear.set_state(1);
    gear.set_password("");
    gear.set_mapid(3002);
    // Three nested items make this the request with a repeated submessage, so the sizes of inner
    // messages count too.
    for (int i = 0; i < 3; ++i) {
        auto* item = gear.add_itemlist();
        item->set_uuid(880000 + i);
        item->set_id(100200 + i);
        item->set_count(1);
    }
    Add(r, gear);
    M::CS_UseItem use;
    use.set_uuid(912345678901);
    use.set_index(5);
    Add(r, use);
    return r;
}

void EncodeFrameBase64(benchmark::State& state) {
    const Records records = TypicalRequests();
    // As HttpServer posts them: the queued frames encoded one after another. The queue keeps its room
    // between posts.
    std::vector<std::vector<uint8_t>> frames;
    // clear() keeps the room of the outer vector but frees the byte vectors inside it, so every
    // frame is allocated anew in each iteration, as is the Base64 text.
    for (auto _ : state) {
        frames.clear();
        for (const Record& record : records) frames.push_back(record.write());
        std::string text = Base64::Encode(frames);
        benchmark::DoNotOptimize(text.data());
    }
    // Items are requests, ten per iteration, in this benchmark and in its baseline, so the two
    // rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(EncodeFrameBase64);

void ProtobufSerialize(benchmark::State& state) {
    const Records records = TypicalRequests();
    for (auto _ : state) {
        // Each record into a byte buffer of its own, as a frame holds it.
        for (const Record& record : records) {
            // ByteSizeLong must come first: it also caches the sizes of nested messages, which
            // SerializeWithCachedSizesToArray relies on without computing them again. The buffer
            // gets exactly that size, zero for the empty request.
            std::vector<uint8_t> bytes(record.second->ByteSizeLong());
            record.second->SerializeWithCachedSizesToArray(bytes.data());
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(ProtobufSerialize);

// A reply of scene content and gathering results, at least 64 KiB of frames.
std::vector<uint8_t> LargeReply(Records& records) {
    using M = proto::Message;
    std::vector<uint8_t> batch;
    int n = 0;
    // The size is tested before each round, so the last round may carry the batch past 64 KiB. A
    // round adds one collect reply and one scene reply with eight resources and eight monsters.
    while (batch.size() < 64 * 1024) {
        M::SC_Collect collect;
        collect.set_code(0);
        collect.set_uuid(77000012345 + n);
        auto* update = collect.add_updatelist();
        update->set_uuid(912345678901);
        auto* add = update->add_addlist();
        add->set_index(n % 20);
        add->mutable_item()->set_id(100100 + n % 7);
        add->mutable_item()->set_count(3);
        Add(records, collect);
        M::SC_EnterScene scene;
        for (int i = 0; i < 8; ++i) {
            auto* resource = scene.add_resources();
            // Rounds are 10 apart while i stops at 7, so uuids do not repeat: round 2 ends at
            // 5000027 and round 3 starts at 5000030. The monsters follow the same scheme from
            // 6000000.
            resource->set_uuid(5000000 + n * 10 + i);
            resource->set_id(200 + i);
            resource->mutable_position()->set_x(i * 3);
            resource->mutable_position()->set_y(n % 50);
            resource->set_angle(90.0f);
            resource->set_step(3);
            auto* monster = scene.add_monsters();
            monster->set_uuid(6000000 + n * 10 + i);
            monster->set_id(300 + i);
            monster->mutable_position()->set_x(i);
            monster->mutable_position()->set_y(i * 2);
            monster->set_health(120);
        }
        Add(records, scene);
        // Only the two records added in this round are framed, in the order they were added. After
        // the first round k runs over 0 and 1. This keeps one frame in the batch for each entry in
        // `records`.
        for (size_t k = records.size() - 2; k < records.size(); ++k) {
            const auto frame = FrameCodec::Write(records[k].first, *records[k].second);
            batch.insert(batch.end(), frame.begin(), frame.end());
        }
        ++n;
    }
    return batch;
}

void Base64CutDecode64K(benchmark::State& state) {
    Records records;
    const std::string text = Base64::Encode(LargeReply(records));
    for (auto _ : state) {
        const auto bytes = Base64::Decode(text);
        size_t decoded = 0;
        // The callback sees each frame as a span, which owns nothing, so `bytes` has to stay alive
        // until Cut returns.
        FrameCodec::Cut(*bytes, [&](std::span<const uint8_t> frame) {
            auto message = FrameCodec::Decode(frame);
            decoded += message.has_value();
        });
        benchmark::DoNotOptimize(decoded);
    }
    // Four Base64 characters carry three bytes, so this is the decoded size, with padding counted
    // in. For example, 65,536 bytes encode to 87,384 characters, which gives 65,538 here.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * 3 / 4));
    state.counters["frames"] = static_cast<double>(records.size());
}
BENCHMARK(Base64CutDecode64K);

void ProtobufParse64K(benchmark::State& state) {
    Records records;
    // Called for the records it fills in; the framed batch it returns is not needed, as this
    // baseline parses bare payloads.
    LargeReply(records);
    std::vector<std::pair<const Message*, std::string>> payloads;
    for (const Record& record : records) {
        // The first half of the pair serves as a prototype for making messages of that type, the
        // second is the serialised payload. Both are prepared ahead, so the loop times only
        // creation and parsing.
        payloads.emplace_back(MessageUtil::GetMessageType(record.first), record.second->SerializeAsString());
    }
    for (auto _ : state) {
        size_t decoded = 0;
        for (const auto& [type, payload] : payloads) {
            // New() gives an empty message of the prototype's own type, owned by the caller.
            // Making and destroying it inside the loop puts the cost of a fresh message into the
            // baseline.
            std::unique_ptr<Message> message(type->New());
            decoded += message->ParseFromString(payload);
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["frames"] = static_cast<double>(records.size());
}
BENCHMARK(ProtobufParse64K);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need finished runs, so they come after RunSpecifiedBenchmarks. The names must
    // match the functions registered with BENCHMARK; renaming one means changing it here too.
    reporter.PrintRatio("request batch / protobuf serialise (goal: at most 2)", "EncodeFrameBase64",
                        "ProtobufSerialize");
    reporter.PrintRatio("reply decode / protobuf parse (goal: at most 2)", "Base64CutDecode64K",
                        "ProtobufParse64K");
    benchmark::Shutdown();
    return 0;
}
