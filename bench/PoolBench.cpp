// Taking and recycling pooled objects once the pools are warm: time and heap allocations per operation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/IPoolObjective.h"
#include "framework/pool/PoolManager.h"
#include "support/assets/PackedContent.h"

namespace {

constexpr int kObjects = 10000;

struct Row : IPoolObjective {
    int value = 0;
    void Reset() override { value = 0; }
};

// Takes kObjects plain objects and recycles them all, per iteration; 2 x kObjects operations.
void BM_PlainTakeAndRecycle(benchmark::State& state) {
    engine::Runtime::Reset();
    PoolManager::Reset();
    std::vector<std::shared_ptr<Row>> out;
    out.reserve(kObjects);
    auto round = [&out] {
        for (int i = 0; i < kObjects; ++i) out.push_back(PoolManager::GetObjective<Row>(kObjects, 1));
        for (auto& row : out) PoolManager::Recycle(row);
        out.clear();
    };
    // Warm: two rounds bring the store, the records and the spare nodes of both to their working size.
    round();
    round();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        round();
        allocations += bench_support::Allocations() - before;
    }
    const double ops = static_cast<double>(state.iterations()) * 2.0 * kObjects;
    state.SetItemsProcessed(static_cast<int64_t>(ops));
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) / ops);
    state.counters["ns/op"] =
        benchmark::Counter(ops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    PoolManager::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_PlainTakeAndRecycle)->Unit(benchmark::kMillisecond);

// Takes kObjects instances of a packed model synchronously and recycles them all, per iteration.
void BM_SceneObjectTakeAndRecycle(benchmark::State& state) {
    engine::Runtime::Reset();
    PoolManager::Reset();
    AssetManager::Reset();
    assettest::PackedContent content;
    testing_support::TempFolder builtin;
    content.Add("model/tile.prefab", R"({"name":"Tile","children":[{"name":"Top"}]})");
    if (!content.PackInto(builtin.path()).ok) {
        state.SkipWithError("packing the model failed");
        return;
    }
    engine::Application::SetStreamingAssetsPath(builtin.path());

    const std::string path = "tile.model";
    std::vector<PoolObject> out;
    out.reserve(kObjects);
    auto round = [&] {
        for (int i = 0; i < kObjects; ++i) out.push_back(PoolManager::GetResourceObject(path, kObjects));
        for (const auto& object : out) PoolManager::Recycle(object);
        out.clear();
    };
    // Warm: the first round instantiates every object, the second brings the spare nodes to size.
    round();
    round();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        round();
        allocations += bench_support::Allocations() - before;
    }
    const double ops = static_cast<double>(state.iterations()) * 2.0 * kObjects;
    state.SetItemsProcessed(static_cast<int64_t>(ops));
    state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(allocations) / ops);
    state.counters["ns/op"] =
        benchmark::Counter(ops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    PoolManager::Reset();
    AssetManager::Reset();
    engine::Runtime::Reset();
}
BENCHMARK(BM_SceneObjectTakeAndRecycle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
