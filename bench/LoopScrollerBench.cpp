// A 10,000-item recycling list scrolled one line per frame, against calling its fill callback directly for
// the cells that changed line; and the heap allocations of a scrolled frame once warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/RatioReporter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Layout.h"
#include "engine/ui/CanvasTypes.h"
#include "engine/ui/Text.h"
#include "ui/framework/LoopScrollerView.h"
#include "ui/framework/UIControlTypes.h"

namespace {
using namespace engine;

constexpr int kItems = 10000;
constexpr const char* kList = R"({
  "name": "list", "transform": {"type": "RectTransform", "sizeDelta": [520, 600]},
  "components": [{"type": "Image"}, {"type": "ScrollRect"},
                 {"type": "LoopScrollerView", "properties": {"arrangement": 1, "cellWidth": 100, "itemPrefab": "cell"}}],
  "children": [{"name": "cell", "active": false, "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
                "components": [{"type": "Image"}, {"type": "LoopScrollItem"}],
                "children": [{"name": "label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]}]}]
})";

// The owner's fill: the cell's label shows the item's number (short enough to stay in the string itself).
void Fill(int index, GameObject* cell) {
    char text[16];
    std::snprintf(text, sizeof(text), "#%d", index);
    cell->transform().Find("label")->gameObject().GetComponent<ui::Text>()->setText(text);
}

LoopScrollerView& BuildList() {
    Runtime::Reset();
    ComponentRegistry::Reset();
    ui::CanvasTypes::Register();
    UIControlTypes::Register();
    std::string error;
    auto layout = Layout::Parse("list", kList, error);
    GameObject& go = layout->Instantiate();
    LoopScrollerView& list = *go.GetComponent<LoopScrollerView>();
    list.Init(kItems, Fill);
    return list;
}

// One line down per iteration, back to the top at the end.
void BM_ScrollOneLine(benchmark::State& state) {
    Log::Capture quiet;
    LoopScrollerView& list = BuildList();
    const float stride = static_cast<float>(list.cellHeight + list.cellPadding);
    const int lines = kItems / list.maxPerLine - list.viewLineCount;
    int line = 0;
    auto scroll = [&] {
        if (++line >= lines) {
            list.SetContentAnchoredPosition(0, -stride * static_cast<float>(line - 1));
            line = 0;
            return;
        }
        list.SetContentAnchoredPosition(0, stride);
    };
    for (int i = 0; i < 3 * lines; ++i) scroll();  // warm: every spare cell and string has its room
    long long allocations = 0;
    for (auto _ : state) {
        const long long start = bench_support::Allocations();
        scroll();
        allocations += bench_support::Allocations() - start;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    Runtime::Reset();
}
BENCHMARK(BM_ScrollOneLine);

// The baseline: the fill of the five cells of the line that entered, called directly.
void BM_FillOneLineDirectly(benchmark::State& state) {
    Log::Capture quiet;
    LoopScrollerView& list = BuildList();
    std::vector<GameObject*> cells;
    for (LoopScrollItem* item : list.GetItems()) cells.push_back(&item->gameObject());
    int index = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < list.maxPerLine; ++slot)
            Fill(index + slot, cells[static_cast<size_t>(slot)]);
        index = (index + list.maxPerLine) % kItems;
    }
    Runtime::Reset();
}
BENCHMARK(BM_FillOneLineDirectly);

// The same scroll inside a whole frame of the engine (the scroll view's own late update included).
void BM_ScrollOneLineFrame(benchmark::State& state) {
    Log::Capture quiet;
    LoopScrollerView& list = BuildList();
    const float stride = static_cast<float>(list.cellHeight + list.cellPadding);
    int line = 0;
    const int lines = kItems / list.maxPerLine - list.viewLineCount;
    for (auto _ : state) {
        if (++line >= lines) {
            list.SetContentAnchoredPosition(0, -stride * static_cast<float>(line - 1));
            line = 0;
        } else {
            list.SetContentAnchoredPosition(0, stride);
        }
        Runtime::Step(1.0f / 60.0f);
    }
    Runtime::Reset();
}
BENCHMARK(BM_ScrollOneLineFrame);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("one line scrolled / its fills called directly (goal: at most 3)", "BM_ScrollOneLine",
                        "BM_FillOneLineDirectly");
    benchmark::Shutdown();
    return 0;
}
