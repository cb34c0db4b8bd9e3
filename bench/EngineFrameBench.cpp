// Frame costs of the engine: heap allocations per Runtime::Step once warm (the client at its start window, a
// screen of five windows, pointer frames), the canvas frame against the same objects without a canvas, and
// creating, destroying and re-parenting objects in bulk (cost per object at 1k, 10k and 100k).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/RatioReporter.h"
#include "common/Windows.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/HttpLogPoster.h"
#include "framework/LoggerUtil.h"
#include "framework/SingletonRegistry.h"
#include "platform/http/HttpClient.h"
#include "startup/FirstScene.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;
using namespace engine::ui;

constexpr float kFrame = 1.0f / 60.0f;

void SetAllocationCounter(benchmark::State& state, long long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Steps `warm` frames, then one frame per iteration, each after `before` (outside the count); counts the
// heap allocations of the frames themselves.
template <class Before>
void MeasureFrames(benchmark::State& state, int warm, Before before) {
    for (int i = 0; i < warm; ++i) {
        before();
        Runtime::Step(kFrame);
    }
    long long allocations = 0;
    for (auto _ : state) {
        before();
        const long long start = bench_support::Allocations();
        Runtime::Step(kFrame);
        allocations += bench_support::Allocations() - start;
    }
    SetAllocationCounter(state, allocations);
}

// ---- The client at its start window -------------------------------------------------------------------

void BM_ClientStartWindowFrame(benchmark::State& state) {
    Log::Capture quiet;
    testing_support::TempFolder data;
    Runtime::Reset();
    SingletonRegistry::ResetAll();
    Application::SetPersistentDataPath(data.path());
    Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
    Application::SetStreamingAssetsPath(data.path());
    // As the executable starts: the remote log over the one HTTP client, which polls every frame.
    LoggerUtil::SetPoster(std::make_shared<HttpLogPoster>(platform::HttpClient::Shared()));
    FirstScene::Register();
    Scenes::Load(FirstScene::kName);
    MeasureFrames(state, 600, [] {});
    Scenes::Reset();
    LoggerUtil::SetPoster(nullptr);
    SingletonRegistry::ResetAll();
    Runtime::Reset();
}
BENCHMARK(BM_ClientStartWindowFrame);

// ---- Five windows of forty graphics ---------------------------------------------------------------------

void BuildWindows(bool withCanvas) {
    Runtime::Reset();
    bench_support::BuildWindows(withCanvas);
    for (int i = 0; i < 10; ++i) Runtime::Step(kFrame);
}

// Arg 0: without a canvas; 1: with. Idle: the pointer rests on a button.
void BM_WindowsIdleFrame(benchmark::State& state) {
    BuildWindows(state.range(0) != 0);
    Input::InjectPointerMove({560, 200});
    MeasureFrames(state, 10, [] {});
    Runtime::Reset();
}
BENCHMARK(BM_WindowsIdleFrame)->ArgName("canvas")->Arg(0)->Arg(1);

// The pointer sweeps across the windows, entering and leaving buttons on the way.
void BM_WindowsPointerMovingFrame(benchmark::State& state) {
    BuildWindows(state.range(0) != 0);
    float x = 0.0f;
    MeasureFrames(state, 500, [&x] {
        x = x >= 1280.0f ? 0.0f : x + 3.0f;
        Input::InjectPointerMove({x, 200.0f + x * 0.25f});
    });
    Runtime::Reset();
}
BENCHMARK(BM_WindowsPointerMovingFrame)->ArgName("canvas")->Arg(0)->Arg(1);

// Idle, while the scene outside the canvas changes every frame: an object made and the last one destroyed.
void BM_WindowsFrameWithSceneChanges(benchmark::State& state) {
    BuildWindows(state.range(0) != 0);
    Input::InjectPointerMove({560, 200});
    GameObject* last = nullptr;
    MeasureFrames(state, 10, [&last] {
        if (last) Destroy(*last);
        last = &GameObject::Create("spawned");
        last->transform().setPosition({1, 2, 3});
    });
    Runtime::Reset();
}
BENCHMARK(BM_WindowsFrameWithSceneChanges)->ArgName("canvas")->Arg(0)->Arg(1);

// Presses and releases on one button, a click every other frame.
void BM_WindowsPointerPressFrame(benchmark::State& state) {
    BuildWindows(true);
    int clicks = 0;
    GameObject* button = nullptr;
    for (GameObject* o : Scenes::Active().GetRootGameObjects())
        if (o->name() == "UICanvas") button = &o->transform().Find("Window/UIWindow/Button")->gameObject();
    button->GetComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
    const glm::vec2 at = RectTransformUtility::WorldToScreenPoint(Camera::allCameras().front(),
                                                                  button->transform().position());
    bool down = false;
    MeasureFrames(state, 10, [&] {
        down = !down;
        if (down)
            Input::InjectPointerDown(at);
        else
            Input::InjectPointerUp(at);
    });
    if (clicks == 0) state.SkipWithError("the button was never clicked");
    Runtime::Reset();
}
BENCHMARK(BM_WindowsPointerPressFrame);

// ---- Objects in bulk ------------------------------------------------------------------------------------

class Ticking : public Component {
protected:
    void Update() override { ++ticks; }

public:
    int ticks = 0;
};

void SetPerObject(benchmark::State& state, int64_t count, long long allocations) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs/object"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations() * count));
    state.counters["ns/object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<GameObject*> MakeObjects(int64_t count, Transform* parent) {
    std::vector<GameObject*> out;
    out.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("object", parent);
        go.AddComponent<Ticking>();
        out.push_back(&go);
    }
    return out;
}

// Objects with one component, created at the root of the scene in one frame.
void BM_CreateObjects(benchmark::State& state) {
    const int64_t count = state.range(0);
    Runtime::Reset();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        benchmark::DoNotOptimize(MakeObjects(count, nullptr));
        allocations += bench_support::Allocations() - before;
        state.PauseTiming();
        Runtime::Reset();
        state.ResumeTiming();
    }
    SetPerObject(state, count, allocations);
}

// Each destroyed on its own in creation order, and the deferred destruction that frees them. Arg 1: every
// object is a child of one parent; 0: every object is a root.
void BM_DestroyObjects(benchmark::State& state) {
    const int64_t count = state.range(0);
    const bool oneParent = state.range(1) != 0;
    Runtime::Reset();
    long long allocations = 0;
    // Kept across iterations: the bench's own list is freed outside the timed part.
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::Reset();
        Transform* parent = oneParent ? &GameObject::Create("parent").transform() : nullptr;
        objects = MakeObjects(count, parent);
        Runtime::Step(kFrame);
        state.ResumeTiming();
        const long long before = bench_support::Allocations();
        for (GameObject* go : objects) Destroy(*go);
        Runtime::FlushDestroyed();
        allocations += bench_support::Allocations() - before;
    }
    Runtime::Reset();
    SetPerObject(state, count, allocations);
}

// Moves every child of one parent to another, in sibling order, and back.
void BM_ReparentObjects(benchmark::State& state) {
    const int64_t count = state.range(0);
    Runtime::Reset();
    Transform& a = GameObject::Create("a").transform();
    Transform& b = GameObject::Create("b").transform();
    const std::vector<GameObject*> objects = MakeObjects(count, &a);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        for (GameObject* go : objects) go->transform().SetParent(&b);
        for (GameObject* go : objects) go->transform().SetParent(&a);
        allocations += bench_support::Allocations() - before;
    }
    Runtime::Reset();
    SetPerObject(state, 2 * count, allocations);
}

BENCHMARK(BM_CreateObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyObjects)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"n", "oneParent"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReparentObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The heap keeps what the objects gave back between runs, so the runs in bulk time the engine's work and
    // not the system handing the same pages out again. Without fast bins every free is merged when it is
    // made: otherwise the merging of all small blocks freed so far waits for the next large request, which
    // falls in the timed part of one run (at 100k, the bench's own list) and outside it in another.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_MXFAST, 0);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The canvas frames over the same frames without a canvas.
    for (const char* name :
         {"BM_WindowsIdleFrame", "BM_WindowsPointerMovingFrame", "BM_WindowsFrameWithSceneChanges"}) {
        const std::string base(name);
        reporter.PrintRatio(base + ": with canvas / without", base + "/canvas:1", base + "/canvas:0");
    }
    benchmark::Shutdown();
    return 0;
}
