// The start-up update of 200 changed files of 100 KiB from a loopback host (checksums, staging and install
// included), against fetching the same files through the HTTP adapter alone, three at a time like the
// asset manager's loader queue.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/assets/WebRequest.h"
#include "framework/BroadcastEvent.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/assets/AssetManager.h"
#include "framework/update/Download.h"
#include "framework/update/GameFlag.h"
#include "platform/http/HttpClient.h"
#include "support/assets/UpdateSite.h"

namespace {

constexpr int kFiles = 200;
constexpr size_t kFileBytes = 100 << 10;
constexpr int kInFlight = 3;

std::string Noise(std::mt19937& random, size_t bytes) {
    std::string out(bytes, '\0');
    for (auto& c : out) c = static_cast<char>(random() & 0xff);
    return out;
}

// The app's content and the host's: the same 200 paths with different bytes.
struct Fixture {
    assettest::UpdateSite site;
    testing_support::TempFolder streaming;
    testing_support::TempFolder persistent;
    std::vector<std::string> urls;

    Fixture() {
        std::mt19937 random(7);
        assettest::PackedContent app;
        assettest::PackedContent hosted;
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "bin/f" + std::to_string(i) + ".dat";
            app.Add(name, Noise(random, kFileBytes));
            hosted.Add(name, Noise(random, kFileBytes));
        }
        app.PackInto(streaming.path());
        const auto packed = site.PublishContent(0, hosted, 1, 1);
        site.PublishVersion(0, assettest::UpdateSite::GameInfo("1.0.0", 1));
        site.WriteBuiltinVersion({0}, assettest::UpdateSite::GameInfo("1.0.0", 1));
        site.WriteBuiltinFlags(R"({"flagList":[]})");
        for (const auto& entry : packed.files)
            if (entry.path.rfind("data/bin/", 0) == 0)
                urls.push_back(site.host().baseUrl() + site.ContentPath(0, entry.path) + "?version=1.1");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// A fresh start on an installed cache folder: the wipe is done, the data files are the app's.
void PrepareStart(Fixture& f) {
    engine::Runtime::Reset();
    std::filesystem::remove_all(f.persistent.path() / "data");
    engine::Application::SetPersistentDataPath(f.persistent.path());
    engine::Application::SetStreamingAssetsPath(f.streaming.path());
    engine::Application::SetBuiltinResourcesPath(f.site.resources());
    engine::PlayerPrefs::SetInt("unzipAssetVersion", 1);
    AssetManager::Reset();
    engine::WebRequest::Reset();
    SingletonRegistry::ResetAll();
    BroadcastEvent::Clear();
    GameFlag::Reset();
    Device::Reset();
    GameConst::Reload();
}

void BM_UpdateChangedFiles(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStart(f);
        state.ResumeTiming();
        bool complete = false;
        Download& download = engine::GameObject::Create("UIStart").AddComponent<Download>();
        download.OnDownLoadComplete = [&] { complete = true; };
        for (int frame = 0; frame < 200000 && !complete; ++frame) {
            engine::Runtime::Step(1.0f / 60.0f);
            platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(1));
        }
        if (!complete) state.SkipWithError("the update did not complete");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles *
                            static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_UpdateChangedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchThroughHttpAdapter(benchmark::State& state) {
    Fixture& f = Shared();
    platform::HttpClient client;
    for (auto _ : state) {
        size_t next = 0;
        size_t done = 0;
        size_t failed = 0;
        std::function<void()> start = [&] {
            const size_t index = next++;
            client.Get(f.urls[index], [&](const platform::HttpResponse& response) {
                ++done;
                if (!response.ok() || response.status != 200) ++failed;
                benchmark::DoNotOptimize(response.body.data());
                if (next < f.urls.size()) start();
            });
        };
        for (int i = 0; i < kInFlight && next < f.urls.size(); ++i) start();
        while (done < f.urls.size()) {
            client.WaitForActivity(std::chrono::milliseconds(1));
            client.Poll();
        }
        if (failed) state.SkipWithError("a fetch failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles *
                            static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_FetchThroughHttpAdapter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
