// Costs of the asset road: opening a bundle, unscrambling a table, and answering a cached request.
#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/assets/AssetBundle.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "pack/BundleWriter.h"

namespace {

// Builds a bundle in memory with entries named entry0.txt, entry1.txt and so on, each holding the
// same number of identical bytes. The error text is dropped; value() takes the bundle out of the
// result.
std::string SampleBundle(std::size_t entries, std::size_t bytes) {
    std::vector<pack::BundleEntry> files;
    for (std::size_t i = 0; i < entries; ++i)
        files.push_back({"entry" + std::to_string(i) + ".txt", std::string(bytes, 'a')});
    std::string error;
    return pack::BundleWriter::Make(files, error).value();
}

void BM_OpenBundleFromMemory(benchmark::State& state) {
    // Packed once, ahead of the loop, so only the opening is timed. With 16 entries the contents
    // come to 16 * 4096 = 65,536 bytes.
    const std::string bundle = SampleBundle(static_cast<std::size_t>(state.range(0)), 4096);
    for (auto _ : state) benchmark::DoNotOptimize(engine::AssetBundle::LoadFromMemory(bundle));
    // Throughput is counted over the packed bundle's size, not over the bytes of its entries.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bundle.size()));
}
BENCHMARK(BM_OpenBundleFromMemory)->Arg(1)->Arg(16)->Arg(128);

void BM_UnscrambleTable(benchmark::State& state) {
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    // The key is fetched inside the loop, so its cost is part of each iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(EncryptionUtil::Scramble(data, EncryptionUtil::ScrambleKey()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_UnscrambleTable)->Arg(64 << 10)->Arg(1 << 20);

// One frame that answers a cached request: the per-request cost of the asset manager's fast path.
void BM_CachedRequestFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    AssetManager::Reset();
    AssetManager::instance();
    auto info = std::make_shared<AssetInfo>();
    // Stored under the full path, while the loop asks for plain "a.ui". Both must keep leading to
    // the same entry, or the loop no longer times a cached answer.
    AssetManager::cache().CacheAssetInfo("data/ui/a.ui", info, {});
    int answered = 0;
    for (auto _ : state) {
        // The callback holds a reference to the local counter, so it must not run after this
        // function returns.
        AssetManager::LoadAssetAsync("a.ui", [&](const std::shared_ptr<AssetInfo>&) { ++answered; });
        engine::Runtime::Step(1.0f / 30.0f);
    }
    benchmark::DoNotOptimize(answered);
    AssetManager::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_CachedRequestFrame);

}  // namespace

BENCHMARK_MAIN();
