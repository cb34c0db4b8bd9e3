#pragma once

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace testing_support {

// An 800 x 600 screen with an event system and an overlay canvas, and pointers driven a frame at a time.
// Fixtures with another base mix it in and call BuildCanvas in their SetUp.
class CanvasDriver {
protected:
    static constexpr float kFrame = 0.02f;

    void BuildCanvas() {
        engine::Screen::SetResolution(800, 600);
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvasObject = &engine::GameObject::CreateWith<engine::ui::RectTransform>("UICanvas");
        canvas = &canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    // An image of `size` centred at `centre` on the screen.
    engine::GameObject& Box(const char* name, glm::vec2 centre, glm::vec2 size,
                            engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>(
            name, parent ? parent : &canvasObject->transform());
        auto& rt = static_cast<engine::ui::RectTransform&>(go.transform());
        rt.setSizeDelta(size);
        rt.setPosition({centre.x, centre.y, 0});
        go.AddComponent<engine::ui::Image>();
        return go;
    }
    static void Step() { engine::Runtime::Step(kFrame); }
    static void Down(glm::vec2 p, int button = 0) {
        engine::Input::InjectPointerMove(p);
        engine::Input::InjectPointerDown(p, button);
        Step();
    }
    static void Up(glm::vec2 p, int button = 0) {
        engine::Input::InjectPointerMove(p);
        engine::Input::InjectPointerUp(p, button);
        Step();
    }
    static void Move(glm::vec2 p) {
        engine::Input::InjectPointerMove(p);
        Step();
    }
    static void Click(glm::vec2 p, int button = 0) {
        Down(p, button);
        Up(p, button);
    }
    // A press at `from`, moves in `steps` frames to `to`, and the release there.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
    static void Touch(int finger, engine::TouchPhase phase, glm::vec2 p) {
        engine::Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = p;
        engine::Input::InjectTouch(t);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

class CanvasTest : public EngineTest, protected CanvasDriver {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildCanvas();
    }
};

}  // namespace testing_support
