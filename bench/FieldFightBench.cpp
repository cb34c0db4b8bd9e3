// The logic of a field frame at 30 frames a second: the local player walking in a circle by joystick with
// its actions running, hunters chasing and attacking it, prey fleeing to random spots, 500 floors in the
// scene model, 50 running timers and five open windows; every hit reported to a loopback game server. The
// same runtime with an empty scene is the baseline. Entities (the player and its monsters) at 100, 200
// and 400; three hunters to each prey.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/RatioReporter.h"
#include "common/Windows.h"
#include "config/AnimationKeysConfig.h"
#include "config/EquipConfig.h"
#include "config/FieldConfig.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "entity/BasePlayer.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "net/proto/Message.pb.h"
#include "pack/Packer.h"
#include "platform/http/HttpClient.h"
#include "scene/SceneManager.h"
#include "scene/SceneVO.h"
#include "startup/GameManager.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/game/FakeScene.h"
#include "support/game/GameTestSupport.h"

namespace {

constexpr int kHunter = 30001;
constexpr int kPrey = 30011;
constexpr int kFloor = 2000013;
constexpr int kFieldId = 301;
constexpr int kFrameMs = 33;
constexpr float kFrame = 1.0f / 30.0f;

// The sample content packed once into the built-in folder.
struct Content {
    testing_support::TempFolder builtin;
    testing_support::TempFolder data;
    Content() { pack::Packer::PackFolder(testing_support::SourceDir() / "content", builtin.path()); }
};

Content& Packed() {
    static Content content;
    return content;
}

std::string Conf(const char* name) {
    return testing_support::TempFolder::Read(testing_support::SourceDir() / "content" / "conf" / name);
}

void Frame() {
    testing_support::LauncherFrame(kFrame);
    GameManager::Instance().Update(kFrameMs);
}

// A fresh runtime with the tables, the asset list, a player logged in who does not die, the timers and the
// windows. With `entities` above 0, the field and its fighters.
void Build(int entities) {
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
    Timer::ResetDelayTimer();
    Ticker::Clear();
    BroadcastEvent::Clear();
    engine::Random::InitState(11);
    engine::Application::SetPersistentDataPath(Packed().data.path());
    engine::Application::SetStreamingAssetsPath(Packed().builtin.path());
    AssetManager::Reset();
    PoolManager::Reset();
    game_test::LoadItemTables();
    PlayerConfig::Instance().Initialize(Conf("player.json"));
    PropConfig::Instance().Initialize(Conf("prop.json"));
    EquipConfig::Instance().Initialize(Conf("equip.json"));
    StructureConfig::Instance().Initialize(Conf("structure.json"));
    AnimationKeysConfig::Instance().Initialize(Conf("animationkeys.json"));
    // Views wide enough that every monster keeps its target wherever the walk goes.
    MonsterConfig::Instance().Initialize(R"({"monsters":[
        {"id":30001,"name":"Hunter","attack":8,"defense":1,"moveSpeed":3,"view":90,"health":60,"range":1,"exp":20,
         "model":"monster/walker.model","animKeysName":"zombie","aiType":0},
        {"id":30011,"name":"Prey","attack":0,"defense":0,"moveSpeed":6,"view":90,"health":30,"range":1,"exp":10,
         "model":"monster/walker.model","animKeysName":"zombie","aiType":1}]})");
    FieldConfig::Instance().Initialize(
        R"({"fields":[{"id":301,"name":"Plain","scenePath":"field/plain.scene","isHome":false,"size":"48|48"}]})");
    assettest::InstallAssetList([] { Frame(); });
    auto login = game_test::LoginReply();
    login.mutable_player()->set_health(2000000000);
    login.mutable_player()->set_maxhealth(2000000000);
    Account::Instance().OnLogin(login);
    for (int i = 0; i < 50; ++i)
        Timer::Create(
            1, [](const Arg&) {}, Arg(), true)
            ->Start();
    bench_support::BuildWindows(true);
    if (entities <= 0) return;

    SceneProto proto;
    proto.id = kFieldId;
    int64_t uuid = 1000;
    for (int i = 0; i < 500; ++i) {
        auto floor = std::make_shared<proto::BuildingProto>();
        floor->set_uuid(++uuid);
        floor->set_id(kFloor);
        floor->mutable_position()->set_x(i % 25);
        floor->mutable_position()->set_y(28 + i / 25);
        proto.buildings.push_back(std::move(floor));
    }
    std::vector<std::shared_ptr<proto::MonsterProto>> monsters;
    for (int i = 0; i + 1 < entities; ++i) {
        auto monster = std::make_shared<proto::MonsterProto>();
        monster->set_uuid(++uuid);
        const bool prey = i % 4 == 3;
        monster->set_id(prey ? kPrey : kHunter);
        monster->set_health(prey ? 30 : 60);
        monster->mutable_position()->set_x(4 + (i * 7) % 40);
        monster->mutable_position()->set_y(4 + (i * 13) % 20);
        monster->set_angle(static_cast<float>((i * 37) % 360));
        monsters.push_back(std::move(monster));
    }
    proto.monsters = std::move(monsters);
    auto scene = BaseScene::Create<game_test::FakeScene>();
    scene->setData(std::make_shared<SceneVO>(std::move(proto)));
    game_test::FakeScene* made = scene.get();
    SceneManager::Instance().setScene(std::move(scene));
    made->Generate();
    if (const auto player = BasePlayer::self()) player->view()->transform()->setPosition({48, 0, 30});
}

void TearDown() {
    SceneManager::Instance().DestroyCurrentScene();
    platform::HttpClient::Shared().CancelAll();
    SingletonRegistry::ResetAll();
    Ticker::Clear();
    BroadcastEvent::Clear();
    PoolManager::Reset();
    AssetManager::Reset();
    engine::Runtime::Reset();
}

// The joystick goes round once every six seconds.
void Walk(int frame) {
    const auto player = BasePlayer::self();
    if (!player) return;
    const float turn = static_cast<float>(frame) * 6.2831853f / 180.0f;
    player->Move(glm::vec2(std::cos(turn), std::sin(turn)));
}

// Arg: entities in the field; 0 is the empty frame of the same runtime.
void BM_FieldFrame(benchmark::State& state) {
    engine::Log::Capture quiet;
    testing_support::FakeGameServer server(std::chrono::seconds(600));
    server.On<proto::Message::CS_Attack>([](const auto&, testing_support::FakeGameServer::Reply& reply) {
        proto::Message::SC_Attack answer;
        reply.Add(answer);
    });
    GameConst::SetHttpServerUrl(server.url());
    const int entities = static_cast<int>(state.range(0));
    Build(entities);
    GameConst::SetHttpServerUrl(server.url());
    int frame = 0;
    // Ten seconds: the hunters have closed in and the prey are on the run.
    for (; frame < 300; ++frame) {
        Walk(frame);
        Frame();
    }
    long long allocations = 0;
    for (auto _ : state) {
        Walk(++frame);
        const long long start = bench_support::Allocations();
        Frame();
        allocations += bench_support::Allocations() - start;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    TearDown();
}
BENCHMARK(BM_FieldFrame)
    ->ArgName("entities")
    ->Arg(0)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Without the sample content the field stays empty and the numbers mean nothing.
    if (!std::filesystem::is_directory(testing_support::SourceDir() / "content" / "conf")) {
        std::fprintf(stderr,
                     "no sample content under %s: run from the source folder or set EMBERHOLD_SOURCE_DIR\n",
                     testing_support::SourceDir().string().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("200 entities / empty frame", "BM_FieldFrame/entities:200",
                        "BM_FieldFrame/entities:0");
    reporter.PrintRatio("400 / 200 entities", "BM_FieldFrame/entities:400", "BM_FieldFrame/entities:200");
    reporter.PrintRatio("200 / 100 entities", "BM_FieldFrame/entities:200", "BM_FieldFrame/entities:100");
    benchmark::Shutdown();
    return 0;
}
