// Frame costs of the canvas: the event system hit-testing a screen of buttons, and a window opened and
// closed.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace engine;
using namespace engine::ui;

// A canvas with `count` buttons in a grid, each with a label.
void BuildScreen(int count) {
    // The library may call a benchmark function several times while settling on an iteration
    // count, so each call builds its screen anew.
    Runtime::Reset();
    Screen::SetResolution(1280, 720);
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = GameObject::CreateWith<RectTransform>("UICanvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < count; ++i) {
        GameObject& b = GameObject::CreateWith<RectTransform>("btn", &canvas.transform());
        // This unchecked cast holds only because the object was created with a RectTransform.
        auto& rt = static_cast<RectTransform&>(b.transform());
        rt.setSizeDelta({60, 30});
        // Twenty buttons to a row, with steps of 62 by 32 leaving a gap of 2 around each 60 by 30
        // button. Button 21 sits at (102, 72), and the last of 200 at (1218, 328), still within
        // the 1280 by 720 screen.
        rt.setPosition(
            {40.0f + static_cast<float>(i % 20) * 62.0f, 40.0f + static_cast<float>(i / 20) * 32.0f, 0});
        b.AddComponent<Image>();
        b.AddComponent<Button>();
        GameObject& label = GameObject::CreateWith<RectTransform>("label", &b.transform());
        // The label is no raycast target, which leaves the button's own image to take the pointer.
        label.AddComponent<Text>().setRaycastTarget(false);
    }
}

void BM_PointerFrameOverButtons(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    bool down = false;
    for (auto _ : state) {
        // The first iteration presses and the next releases, so a full click spans two frames and
        // the reported time averages both kinds. The point is 5 units from button 0's position on
        // each axis.
        down = !down;
        if (down)
            Input::InjectPointerDown({45, 45});
        else
            Input::InjectPointerUp({45, 45});
        Runtime::Step(1.0f / 60.0f);
    }
    Runtime::Reset();
}
BENCHMARK(BM_PointerFrameOverButtons)->Arg(20)->Arg(200);

void BM_IdleFrameOverButtons(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)));
    // No input is injected, so set against the pointer benchmark at 200 buttons this shows what
    // presses and releases add.
    for (auto _ : state) Runtime::Step(1.0f / 60.0f);
    Runtime::Reset();
}
BENCHMARK(BM_IdleFrameOverButtons)->Arg(200);

void BM_TextPreferredHeight(benchmark::State& state) {
    Runtime::Reset();
    GameObject& go = GameObject::CreateWith<RectTransform>("text");
    static_cast<RectTransform&>(go.transform()).setSizeDelta({300, 40});
    Text& t = go.AddComponent<Text>();
    t.setText("<color=#ffcc00>Backpack</color> is full: drop or use something before picking up more items.");
    // Neither the text nor the rectangle changes between calls, so this times repeated queries for
    // the same height.
    for (auto _ : state) benchmark::DoNotOptimize(t.preferredHeight());
    Runtime::Reset();
}
BENCHMARK(BM_TextPreferredHeight);
}  // namespace

BENCHMARK_MAIN();
