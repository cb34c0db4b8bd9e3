// Frame cost of the tick list and the event bus, and heap allocations in an idle frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "common/AllocationCounter.h"
#include "framework/BroadcastEvent.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"

namespace {

// 1,000 idle timers and 100 running ones (a few firing now and then).
void BM_TickerIdleFrame(benchmark::State& state) {
    // The tick list is static state shared by the whole program, so each run starts by emptying
    // it.
    Ticker::Clear();
    std::vector<std::shared_ptr<Timer>> timers;
    int fired = 0;
    // These are never started, so they stay idle. Every callback holds a reference to the local
    // `fired`, which must outlive the timers.
    for (int i = 0; i < 1000; ++i) timers.push_back(Timer::Create(5, [&fired](const Arg&) { ++fired; }));
    for (int i = 0; i < 100; ++i) {
        // The first argument cycles through 1, 2 and 3: i = 0 gives 1, i = 2 gives 3, i = 3 gives
        // 1 again.
        auto t = Timer::Create(
            1 + i % 3, [&fired](const Arg&) { ++fired; }, Arg(i), true, false);
        t->Start();
        timers.push_back(t);
    }
    // Done before the loop so that this work is neither timed nor counted.
    Ticker::Tick(16);  // applies the queued additions
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is a running total for the program, so the difference covers just the tick
        // between the two readings.
        const long long before = bench_support::Allocations();
        Ticker::Tick(16);
        allocations += bench_support::Allocations() - before;
    }
    benchmark::DoNotOptimize(fired);
    // Dividing as doubles keeps fractions: 1 allocation in 4 frames reads 0.25.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    for (auto& t : timers) t->Destroy();
    Ticker::Tick(0);
    Ticker::Clear();
}
BENCHMARK(BM_TickerIdleFrame);

class Listener {
public:
    void OnEventHandler(const Args& args) { sum += static_cast<long long>(args.size()); }
    long long sum = 0;
};

void BM_DispatchToTenHandlers(benchmark::State& state) {
    BroadcastEvent::Clear();
    // Sized once and never grown, because the handlers registered below keep pointers to its
    // elements.
    std::vector<Listener> listeners(10);
    for (auto& l : listeners)
        BroadcastEvent::Register("event_inventory_refresh_item", {&l, &Listener::OnEventHandler});
    const Args args{2, 5};
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        BroadcastEvent::Dispatch("event_inventory_refresh_item", args);
        allocations += bench_support::Allocations() - before;
    }
    benchmark::DoNotOptimize(listeners[0].sum);
    state.counters["allocs/dispatch"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Drops the handlers while the listeners they point to still exist.
    BroadcastEvent::Clear();
}
BENCHMARK(BM_DispatchToTenHandlers);

// The baseline: the same ten member calls made directly, through a pointer the compiler cannot see through.
void BM_CallTenHandlersDirectly(benchmark::State& state) {
    std::vector<Listener> listeners(10);
    void (Listener::*method)(const Args&) = &Listener::OnEventHandler;
    benchmark::DoNotOptimize(method);
    const Args args{2, 5};
    for (auto _ : state) {
        for (auto& l : listeners) (l.*method)(args);
        // Keeps the compiler from merging the sums of successive iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners[0].sum);
}
BENCHMARK(BM_CallTenHandlersDirectly);

}  // namespace

BENCHMARK_MAIN();
