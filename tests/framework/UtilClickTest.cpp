/*
 * Drives Util::IsClickUI through a live canvas, raycaster and event system, using injected pointer
 * and touch input. The fixture lays out one graphic, and each case injects its input, runs a frame
 * and only then asks for the answer. The platform picks the input that counts: the Android rows
 * are decided by the touch, the Linux rows by the pointer. Platform and input state outlive a
 * single row, so both are set again for each one.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Util.h"
#include "support/EngineTest.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

// The graphic reaches 50 units each way from (400, 300), so it covers 350 to 450 across and 250 to
// 350 up. kBeside, at (50, 50), is well outside it.
constexpr glm::vec2 kOnButton{400, 300};
constexpr glm::vec2 kBeside{50, 50};

// An overlay canvas with one 100 by 100 graphic in the middle of an 800 by 600 screen.
class UtilClickTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(800, 600);
        engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        auto& canvas = engine::GameObject::CreateWith<engine::ui::RectTransform>("UICanvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        // Placed on the screen first, so the graphic's position below is a screen position.
        engine::ui::Canvas::ForceUpdateCanvases();
        auto& button =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("button", &canvas.transform());
        auto& rt = static_cast<engine::ui::RectTransform&>(button.transform());
        rt.setSizeDelta({100, 100});
        rt.setPosition({kOnButton.x, kOnButton.y, 0});
        button.AddComponent<engine::ui::Image>();
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // The platform is static state that the table changes to Android, so it is put back before
        // another test runs.
        engine::Application::SetPlatform(engine::RuntimePlatform::Linux);
        EngineTest::TearDown();
    }
};

struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    enum { None, Down, Up } mouse;
    glm::vec2 mouseAt;
    bool touch;
    TouchPhase phase;
    glm::vec2 touchAt;
    bool overUi;
};

TEST_F(UtilClickTest, APressOrReleaseOverTheCanvasIsAClickOnTheInterface) {
    using P = engine::RuntimePlatform;
    // The pairs isolate one condition each. Android with the press beside and the touch on the
    // graphic gives true, so the touch wins there; the same touch on Linux with no press gives
    // false, so it is ignored.
    const Case cases[] = {
        {"press on the graphic", P::Linux, Case::Down, kOnButton, false, {}, {}, true},
        {"release on the graphic", P::Linux, Case::Up, kOnButton, false, {}, {}, true},
        {"press beside it", P::Linux, Case::Down, kBeside, false, {}, {}, false},
        {"no press, pointer on it", P::Linux, Case::None, kOnButton, false, {}, {}, false},
        {"a touch beginning on it, Android", P::Android, Case::None, kBeside, true, TouchPhase::Began,
         kOnButton, true},
        {"a touch moving on it, Android", P::Android, Case::None, kBeside, true, TouchPhase::Moved, kOnButton,
         false},
        {"a touch on it, the press beside, Android", P::Android, Case::Down, kBeside, true, TouchPhase::Began,
         kOnButton, true},
        {"a touch on it, the pointer beside, Linux", P::Linux, Case::None, kBeside, true, TouchPhase::Began,
         kOnButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.platform);
        // All rows share one scene, so a press or touch left from the row before would otherwise
        // count in this one.
        Input::Reset();
        Input::InjectPointerMove(c.mouseAt);
        // A release needs an earlier press. That press gets its own frame, so the frame being
        // checked holds the release alone.
        if (c.mouse == Case::Up) {
            Input::InjectPointerDown(c.mouseAt);
            Frames(1);
        }
        if (c.mouse == Case::Down) Input::InjectPointerDown(c.mouseAt);
        if (c.mouse == Case::Up) Input::InjectPointerUp(c.mouseAt);
        if (c.touch) Input::InjectTouch(Touch{0, c.touchAt, {0, 0}, c.phase});
        Frames(1);
        EXPECT_EQ(Util::IsClickUI(), c.overUi);
    }
}

TEST_F(UtilClickTest, WithoutAnEventSystemNothingIsOverTheInterface) {
    engine::Destroy(*engine::GameObject::Find("EventSystem"));
    Frames(1);
    // The same press gives true in the table above, so a false answer here comes from the missing
    // event system.
    Input::InjectPointerDown(kOnButton);
    Frames(1);
    EXPECT_FALSE(Util::IsClickUI());
}

}  // namespace
