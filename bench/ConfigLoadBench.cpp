// Loading all twenty configuration files, of the sample pack itself and of a synthetic pack of realistic
// size (the sample rows scaled up to about 10 MB of JSON), as the client loads them: read from the built-in
// assets, unscrambled on the workers, opened, parsed, filled and indexed while frames are stepped back to
// back. Set against nlohmann-json checking only the syntax of the same texts and, at the large size,
// parsing them into its document. Prints the ratios and the peak of live heap bytes of each.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "config/DataManager.h"
#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/WebRequest.h"
#include "framework/Executor.h"
#include "framework/SingletonRegistry.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "pack/Packer.h"
#include "support/InlineExecutor.h"
#include "support/TempFolder.h"

// Live heap bytes, for the peak of each benchmark; counted only in an untimed pass, so the timed runs
// pay nothing for it.
namespace heap {
std::atomic<bool> counting{false};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};
void Add(long long n) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const long long now = live.fetch_add(n, std::memory_order_relaxed) + n;
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}
}  // namespace heap

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (heap::counting.load(std::memory_order_relaxed))
        heap::Add(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    if (heap::counting.load(std::memory_order_relaxed))
        heap::Add(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr std::size_t kTargetJsonBytes = 10u << 20;

struct ConfFile {
    std::string path;  // "prop.conf"
    std::string json;
    std::string container;  // scrambled bundle bytes, as shipped
};

fs::path ContentFolder() {
    if (const char* source = std::getenv("EMBERHOLD_SOURCE_DIR"))
        return fs::path(source) / "content" / "conf";
    return fs::path(__FILE__).parent_path().parent_path() / "content" / "conf";
}

// Copies the rows of every root list `times` times, giving each copy its own key; the materials of a
// copy name the same copy of their items (`itemStride` apart), so the furniture index stays unique.
json ScaleRows(const json& sample, int times, long long itemStride) {
    json scaled = json::object();
    for (const auto& [root, rows] : sample.items()) {
        if (!rows.is_array()) {
            scaled[root] = rows;
            continue;
        }
        long long stride = 1;
        for (const auto& row : rows) {
            for (const char* key : {"id", "guid", "code", "level"}) {
                if (row.contains(key) && row[key].is_number_integer())
                    stride = std::max(stride, row[key].get<long long>() + 1);
            }
        }
        json out = json::array();
        for (int k = 0; k < times; ++k) {
            for (json row : rows) {
                for (const char* key : {"id", "guid", "code", "level"}) {
                    if (row.contains(key) && row[key].is_number_integer())
                        row[key] = row[key].get<long long>() + k * stride;
                }
                if (row.contains("materials") && row["materials"].is_array()) {
                    for (json& material : row["materials"])
                        material["id"] = material["id"].get<long long>() + k * itemStride;
                }
                for (const char* key : {"ID", "name"}) {
                    if (k > 0 && row.contains(key) && row[key].is_string() && root != "props" &&
                        root != "monsters")
                        row[key] = row[key].get<std::string>() + "_" + std::to_string(k);
                }
                out.push_back(std::move(row));
            }
        }
        scaled[root] = std::move(out);
    }
    return scaled;
}

json AssetList(int entries) {
    json list = {{"major", 1}, {"minor", 0}, {"patchList", json::array()}};
    for (int i = 0; i < entries; ++i) {
        const std::string path = "data/model/building/part_" + std::to_string(i) + ".model";
        list["patchList"].push_back(
            {{"path", path},
             {"md5", Util::HashToMD5Hex(path)},
             {"size", 20000 + i},
             {"type", 1},
             {"need", {"data/texture/atlas_" + std::to_string(i % 40) + ".texture"}}});
    }
    return list;
}

// The sample pack scaled `times` over (0: the sample rows as they are, in a pack of the same files).
std::vector<ConfFile> BuildPack(bool large) {
    std::vector<std::pair<std::string, json>> samples;
    for (const auto& entry : fs::directory_iterator(ContentFolder())) {
        if (entry.path().extension() != ".json") continue;
        const auto text = engine::FileUtil::ReadAll(entry.path());
        if (!text) continue;
        samples.emplace_back(entry.path().stem().string() + ".conf", json::parse(*text));
    }
    long long itemStride = 1;
    for (const auto& [path, sample] : samples) {
        if (path != "prop.conf") continue;
        for (const auto& row : sample["props"])
            itemStride = std::max(itemStride, row["id"].get<long long>() + 1);
    }
    // The files as shipped: indented, one copy of the sample measured first.
    std::size_t copyBytes = 0;
    for (const auto& [path, sample] : samples) copyBytes += ScaleRows(sample, 1, itemStride).dump(2).size();
    const int times =
        large ? static_cast<int>(kTargetJsonBytes / std::max<std::size_t>(copyBytes, 1)) + 1 : 1;
    std::vector<ConfFile> files;
    files.push_back({"verfile.conf", AssetList(times * 8).dump(2), {}});
    for (const auto& [path, sample] : samples)
        files.push_back({path, ScaleRows(sample, times, itemStride).dump(2), {}});
    for (ConfFile& file : files) {
        std::string error;
        file.container = *pack::Packer::MakeConf(file.path, file.json, EncryptionUtil::DefaultKey(), error);
    }
    return files;
}

// Each size built on its first use only, so that a run of the sample size alone does not pack 10 MB.
const std::vector<ConfFile>& Pack(bool large) {
    if (!large) {
        static const std::vector<ConfFile> sample = BuildPack(false);
        return sample;
    }
    static const std::vector<ConfFile> scaled = BuildPack(true);
    return scaled;
}

std::size_t JsonBytes(const std::vector<ConfFile>& pack) {
    std::size_t total = 0;
    for (const ConfFile& file : pack) total += file.json.size();
    return total;
}

// Runs `pass` once with the heap counted (the peak of live bytes, the shipped files themselves not
// included), then times it. Every pass starts from empty tables, as the load at start-up does.
// `prepare` runs before each pass, outside the count and the timing.
template <class Pass, class Prepare>
void Measure(benchmark::State& state, const std::vector<ConfFile>& pack, Pass pass, Prepare prepare) {
    SingletonRegistry::ResetAll();
    prepare();
    heap::live.store(0);
    heap::peak.store(0);
    heap::counting.store(true);
    pass();
    heap::counting.store(false);
    state.counters["peak_MB"] = static_cast<double>(heap::peak.load()) / (1 << 20);
    state.counters["kept_MB"] = static_cast<double>(heap::live.load()) / (1 << 20);
    state.counters["json_MB"] = static_cast<double>(JsonBytes(pack)) / (1 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        SingletonRegistry::ResetAll();
        prepare();
        state.ResumeTiming();
        pass();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * JsonBytes(pack)));
}

template <class Pass>
void Measure(benchmark::State& state, const std::vector<ConfFile>& pack, Pass pass) {
    Measure(state, pack, pass, [] {});
}

void BM_SyntaxOnly(benchmark::State& state) {
    const auto& pack = Pack(state.range(0) != 0);
    Measure(state, pack, [&pack] {
        for (const ConfFile& file : pack) benchmark::DoNotOptimize(json::accept(file.json));
    });
}

void BM_ParseOnly(benchmark::State& state) {
    const auto& pack = Pack(true);
    Measure(state, pack, [&pack] {
        for (const ConfFile& file : pack) {
            json document = json::parse(file.json);
            benchmark::DoNotOptimize(document);
        }
    });
}

// The files under their on-disk names in a built-in assets folder, as the client finds them.
const fs::path& BuiltinFolder(bool large) {
    static const auto write = [](bool scaled) {
        auto folder = std::make_unique<testing_support::TempFolder>();
        for (const ConfFile& file : Pack(scaled)) {
            std::string error;
            const fs::path target =
                folder->path() / EncryptionUtil::GetEncryptFilePath("data/conf/" + file.path);
            if (!pack::Packer::WriteFile(target, file.container, error)) std::abort();
        }
        return folder;
    };
    if (!large) {
        static const auto sample = write(false);
        return sample->path();
    }
    static const auto scaled = write(true);
    return scaled->path();
}

// The load as the client runs it: the data manager asks the asset manager for every file, whose loaders
// read them, unscramble them and open them, a few at a time, while frames are stepped back to back until
// the last table is in. The unscrambling runs inline: its work is counted on this thread, and the frames
// in which the loaders would only wait for a worker do not run.
void BM_LoadAllTables(benchmark::State& state) {
    engine::Log::Capture quiet;
    Executor::Use(std::make_shared<testing_support::InlineExecutor>());
    const bool large = state.range(0) != 0;
    const auto& pack = Pack(large);
    testing_support::TempFolder persistent;
    const fs::path& builtin = BuiltinFolder(large);
    long long frames = 0;
    long long loads = 0;
    Measure(
        state, pack,
        [&] {
            bool done = false;
            DataManager::Instance().Init();
            DataManager::Instance().InitConfigData([&done] { done = true; });
            while (!done) {
                engine::Runtime::Step(1.0f / 60.0f);
                ++frames;
            }
            ++loads;
            benchmark::DoNotOptimize(DataManager::Instance().ready());
        },
        [&] {
            engine::Runtime::Reset();
            AssetManager::Reset();
            engine::WebRequest::Reset();
            engine::Application::SetPersistentDataPath(persistent.path());
            engine::Application::SetStreamingAssetsPath(builtin);
        });
    Executor::Use(nullptr);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(loads);
    if (quiet.Count(engine::LogLevel::Error) > 0)
        state.SkipWithError(quiet.entries().front().message.c_str());
}

BENCHMARK(BM_SyntaxOnly)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAllTables)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Every pass runs on this thread alone (the load's unscrambling inline), so CPU time measures the work.
    bench_support::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("whole load / syntax only, sample (goal: at most 1.5)", "BM_LoadAllTables/large:0",
                        "BM_SyntaxOnly/large:0");
    reporter.PrintRatio("whole load / syntax only, large", "BM_LoadAllTables/large:1",
                        "BM_SyntaxOnly/large:1");
    reporter.PrintRatio("whole load / parse only, large", "BM_LoadAllTables/large:1", "BM_ParseOnly");
    benchmark::Shutdown();
    return 0;
}
