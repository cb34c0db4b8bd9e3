// The start-up update of 200 changed files of 100 KiB from a loopback host (checksums, staging and install
// included), against fetching the same files through the HTTP adapter alone, three at a time like the
// asset manager's loader queue. Both run on the same host, in frames driven as the client's real-time loop
// drives them: at the app's 60 frames a second, and with frames back to back (rate 0), where only the work
// of each frame counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "common/RatioReporter.h"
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

constexpr auto kGiveUp = std::chrono::seconds(60);

struct FrameRun {
    int64_t frames = 0;
    double longestFrameMs = 0.0;
    bool complete = false;
};

// Frames as the client's loop runs them: each step advances the time that really passed since the last one,
// and a loop with a rate sleeps until its next frame is due. Stops when `done` comes true or at the time
// limit.
template <class Done>
FrameRun RunFrames(int framesPerSecond, Done&& done) {
    using Clock = std::chrono::steady_clock;
    const auto period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / framesPerSecond))
                                            : Clock::duration::zero();
    const auto start = Clock::now();
    auto last = start;
    FrameRun run;
    while (!(run.complete = done()) && Clock::now() - start < kGiveUp) {
        const auto now = Clock::now();
        engine::Runtime::Step(std::chrono::duration<float>(now - last).count());
        last = now;
        ++run.frames;
        const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
        run.longestFrameMs = std::max(run.longestFrameMs, frameMs);
        if (period != Clock::duration::zero()) std::this_thread::sleep_until(now + period);
    }
    return run;
}

// Frames of the last run, and its longest frame: the hitch a player would see.
void Report(benchmark::State& state, const FrameRun& run) {
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["longest_frame_ms"] = run.longestFrameMs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles *
                            static_cast<int64_t>(kFileBytes));
}

// The app's 60 frames a second, and frames back to back; on a shared machine the medians of several runs.
void AtBothRates(benchmark::internal::Benchmark* bench) {
    bench->ArgName("fps")->Arg(60)->Arg(0)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_UpdateChangedFiles(benchmark::State& state) {
    Fixture& f = Shared();
    FrameRun run;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStart(f);
        state.ResumeTiming();
        bool complete = false;
        Download& download = engine::GameObject::Create("UIStart").AddComponent<Download>();
        download.OnDownLoadComplete = [&] { complete = true; };
        run = RunFrames(static_cast<int>(state.range(0)), [&] { return complete; });
        if (!run.complete) state.SkipWithError("the update did not complete");
        if (GameConst::UpdateListFileVersion() != "1.1") state.SkipWithError("the update was not installed");
    }
    Report(state, run);
}
BENCHMARK(BM_UpdateChangedFiles)->Apply(AtBothRates);

// The adapter as the client has it: the shared client, polled once per engine frame; each completion starts
// the next file, so three are in flight at a time.
void BM_FetchThroughHttpAdapter(benchmark::State& state) {
    Fixture& f = Shared();
    FrameRun run;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStart(f);
        state.ResumeTiming();
        platform::HttpClient& client = platform::HttpClient::Shared();
        size_t next = 0;
        size_t done = 0;
        size_t failed = 0;
        std::function<void()> start = [&] {
            const size_t index = next++;
            client.Get(f.urls[index], [&](const platform::HttpResponse& response) {
                ++done;
                if (!response.ok() || response.status != 200 || response.body.size() < kFileBytes) ++failed;
                benchmark::DoNotOptimize(response.body.data());
                if (next < f.urls.size()) start();
            });
        };
        for (int i = 0; i < kInFlight && next < f.urls.size(); ++i) start();
        run = RunFrames(static_cast<int>(state.range(0)), [&] { return done == f.urls.size(); });
        if (!run.complete) state.SkipWithError("the fetch did not complete");
        if (failed) state.SkipWithError("a fetch failed");
    }
    Report(state, run);
}
BENCHMARK(BM_FetchThroughHttpAdapter)->Apply(AtBothRates);

}  // namespace

int main(int argc, char** argv) {
    // The runs of the update and of the adapter alternate in a random order, so that a change in the load of
    // the machine weighs on both alike; a flag given on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("update / fetch at 60 frames a second (goal: at most 1.3)",
                        "BM_UpdateChangedFiles/fps:60", "BM_FetchThroughHttpAdapter/fps:60");
    reporter.PrintRatio("update / fetch, frames back to back (goal: at most 1.3)",
                        "BM_UpdateChangedFiles/fps:0", "BM_FetchThroughHttpAdapter/fps:0");
    benchmark::Shutdown();
    return 0;
}
