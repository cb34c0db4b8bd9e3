/*
 * Checks a hud that follows an object in the world, a tutorial strip that pages by arrows and
 * drags, and a revive prompt that must close before its scene is destroyed. The fixture registers
 * the layouts, creates a game camera and clears the shared instances after each test. Windows and
 * widgets need some frames to become ready, so tests wait for that first, then inject pointer
 * input with a frame per event and compare positions or the recorded order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UITestBase.h"
#include "config/TextConfig.h"
#include "engine/Input.h"
#include "scene/SceneManager.h"
#include "support/game/FakeScene.h"
#include "ui/framework/UIReviveTip.h"
#include "ui/framework/UITutorialImage.h"
#include "ui/gameplay/UIProduceHud.h"

namespace {
constexpr const char* kHudLayout = R"({
  "name": "UIProduceHud", "transform": {"type": "RectTransform", "sizeDelta": [80, 40]},
  "children": [{"name": "accelerate", "transform": {"type": "RectTransform", "sizeDelta": [80, 40]},
                "components": [{"type": "Image"}, {"type": "Button"}]}]
})";

// Moves its object up by `step` every Update.
class Mover : public engine::Component {
public:
    // World units per Update and not per second, so a number of frames gives an exact distance.
    float step = 0.0f;

protected:
    void Update() override { transform().Translate({0, step, 0}); }
};

// Tells whether the revive prompt was still open when the scene went.
class WatchedScene : public game_test::FakeScene {
public:
    // Keeps a reference to the caller's vector, which must outlive the scene because Destroy()
    // writes to it.
    explicit WatchedScene(std::vector<std::string>& order) : m_Order(order) {}
    void Destroy() override {
        // Asks the UI at the very moment of destruction, since afterwards the two orders could no
        // longer be told apart.
        m_Order.push_back(UIManager::Instance().isUIShow<UIReviveTip>() ? "scene while open"
                                                                        : "scene after close");
        FakeScene::Destroy();
    }

private:
    std::vector<std::string>& m_Order;
};

class HudAndTipWindowsTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        TextConfig::ClearInstance();
        engine::GameObject& cam = engine::GameObject::Create("GameCamera");
        cam.AddComponent<engine::Camera>();
        cam.transform().setPosition({0, 0, -10});
        CameraManager::Instance().Init();
        content.Add("ui/widget/uiproducehud.prefab", kHudLayout);
        AddSampleLayout("ui/window/uitutorialimage.prefab");
        AddSampleLayout("ui/window/uirevivetip.prefab");
        Start();
    }
    void TearDown() override {
        // Both instances outlast a test, so texts or a scene set by one would otherwise be seen by
        // the next.
        TextConfig::ClearInstance();
        SceneManager::ClearInstance();
        UITestBase::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Open() {
        ui().Do<T>(UICmd::Open);
        auto w = ui().GetWindow<T>();
        // ASSERT cannot be used in a function that returns a value, so a failure is only recorded
        // here and callers check the pointer themselves.
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_TRUE(FramesUntil([&] { return w->ready(); }));
        }
        return w;
    }
    // A press, moves by `steps` and a release, a launcher frame each.
    static void Gesture(glm::vec2 from, const std::vector<glm::vec2>& moves) {
        engine::Input::InjectPointerMove(from);
        engine::Input::InjectPointerDown(from);
        Frame();
        glm::vec2 at = from;
        // Each move but the last gets a frame of its own. Comparing i + 1 avoids size() - 1, which
        // would wrap round for an empty list.
        for (size_t i = 0; i + 1 < moves.size(); ++i) {
            at = moves[i];
            engine::Input::InjectPointerMove(at);
            Frame();
        }
        // The last move shares its frame with the release, so the step from the last point but one
        // decides in which direction the pointer was let go. The list needs at least one point,
        // since back() is read here.
        engine::Input::InjectPointerMove(moves.back());
        engine::Input::InjectPointerUp(moves.back());
        Frame();
    }
    // Press and release at the same point, two frames in all.
    static void Tap(glm::vec2 p) { Gesture(p, {p}); }
};
}  // namespace

TEST_F(HudAndTipWindowsTest, HudFollowsItsTargetWithTheOffsetSetBeforeItWasReady) {
    engine::GameObject& station = engine::GameObject::Create("station");
    Mover& mover = station.AddComponent<Mover>();
    auto hud = UIWidget::Create<UIProduceHud>(UIProduceHud::kPath);
    hud->setTarget(&station.transform());
    hud->setOffset({0, 40});
    EXPECT_EQ(hud->target(), &station.transform()) << "kept until ready";
    ASSERT_TRUE(FramesUntil([&] { return hud->ready(); }));
    // One more frame after ready lets the hud take a position from its target before it is
    // measured.
    Frame();
    EXPECT_EQ(hud->target(), nullptr) << "handed to the Hud";
    EXPECT_EQ(hud->offset(), glm::vec2(0.0f));
    EXPECT_EQ(hud->instance()->transform().parent(), ui().GetLayerRoot(UILayer::Hud));
    ASSERT_NE(hud->hud(), nullptr);
    EXPECT_EQ(hud->hud()->offset, glm::vec2(0, 40));
    // Station and camera both have x and y of 0, so the target projects to the centre and only the
    // offset of 0, 40 is left.
    const glm::vec2 start = hud->rectTransform()->anchoredPosition();
    EXPECT_NEAR(start.x, 0.0f, 1e-3f);
    EXPECT_NEAR(start.y, 40.0f, 1e-3f) << "the target at the view's centre";
    // Half a view up on the game camera (60 degrees of view, 10 units away) is the layer's top edge.
    mover.step = 10.0f * std::tan(glm::radians(30.0f)) / 4.0f;
    // Half the view's height at 10 units is 10 * tan(30°), about 5.77, so each Update moves the
    // station about 1.44 and four of them bring it to the top edge.
    Frame(4);
    const float top = ui().hudCanvas()->rect().height / 2.0f;
    EXPECT_NEAR(hud->rectTransform()->anchoredPosition().y, top + 40.0f, 0.01f) << "same frame as the move";
    mover.step = 0.0f;
    engine::Destroy(station);
    // The hud now outlives its target and has to cope with a reference to a destroyed object.
    Frame(3);
    EXPECT_NEAR(hud->rectTransform()->anchoredPosition().y, top + 40.0f, 0.01f) << "stays where it was";
    hud->Destroy();
}

TEST_F(HudAndTipWindowsTest, HudWithoutAnEarlyOffsetKeepsTheDefault) {
    engine::GameObject& station = engine::GameObject::Create("station");
    auto hud = UIWidget::Create<UIProduceHud>(UIProduceHud::kPath);
    hud->setOffset({0, 0});
    ASSERT_TRUE(FramesUntil([&] { return hud->ready(); }));
    hud->setTarget(&station.transform());
    EXPECT_EQ(hud->hud()->target.get(), &station.transform()) << "ready: straight to the Hud";
    EXPECT_EQ(hud->hud()->offset, glm::vec2(0.0f));
    hud->Destroy();
}

TEST_F(HudAndTipWindowsTest, TutorialStripPagesByArrowsAndSnapsAfterADrag) {
    auto tip = Open<UITutorialImage>();
    ASSERT_TRUE(tip);
    // The strip's x tells the page: 0 is page 1 and -800 is page 2.
    engine::Transform& strip = *tip->container();
    EXPECT_EQ(tip->layer(), UILayer::Tip);
    Tap({760, 300});  // the right arrow, at the right edge of page 1
    // Gives the slide enough frames to come to rest before the position is compared.
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, -800.0f);
    // Called directly because the arrow belongs to page 1, which has now moved out of view.
    tip->OnClickRArrow();
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, -800.0f) << "twice is still page 2";
    Tap({40, 300});  // the left arrow, at the left edge of page 2
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, 0.0f);

    // Dragging right on page 1 stays at 0; far left stops at page 2.
    Gesture({400, 200}, {{420, 200}, {600, 200}, {700, 200}, {710, 200}});
    // Compared without further frames, so it is the limit during the drag that is tested and not
    // the snap afterwards.
    EXPECT_FLOAT_EQ(strip.localPosition().x, 0.0f);
    Gesture({700, 200}, {{680, 200}, {-400, 200}, {-900, 200}, {-900, 200}});
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, 0.0f) << "released without a leftward move: back to page 1";
    // Differs from the gesture before only in its last step, from -900 to -950, which makes the
    // release a leftward one. The pointer travels 1650 to the left in all, yet the strip stops at
    // -800.
    Gesture({700, 200}, {{680, 200}, {-400, 200}, {-900, 200}, {-950, 200}});
    EXPECT_FLOAT_EQ(strip.localPosition().x, -800.0f);
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, -800.0f) << "a leftward release snaps to page 2";
    // Mostly on page 2, released moving right: page 1.
    Gesture({400, 200}, {{380, 200}, {500, 200}, {510, 200}});
    // The pointer ends 110 to the right of where it began, far less than half a page of 800. It is
    // therefore the last step of 10 to the right, not the strip's position, that brings back page
    // 1.
    Frame(40);
    EXPECT_FLOAT_EQ(strip.localPosition().x, 0.0f);

    tip->OnClickRArrow();  // OK sits on page 2
    Frame(40);
    Tap({400, 120});
    Frame();
    EXPECT_FALSE(ui().isUIShow<UITutorialImage>());
}

TEST_F(HudAndTipWindowsTest, RevivePromptShowsItsTextsAndClosesBeforeTheSceneGoes) {
    // Filled before the prompt opens, so the texts are there when it looks them up. The title's
    // entry is left out on purpose to cover a missing text.
    TextConfig::Instance().Initialize(
        R"({"texts": [{"ID": "DEAD_TIP2", "VALUE_EN": "You died"}, {"ID": "DEAD_TIP_BUTTON", "VALUE_EN": "Revive"}]})");
    std::vector<std::string> order;
    SceneManager::Instance().setScene(std::make_unique<WatchedScene>(order));
    auto tip = Open<UIReviveTip>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->layer(), UILayer::Tip);
    auto text = [&](const char* path) { return tip->GetComponent<engine::ui::Text>(path)->text(); };
    EXPECT_EQ(text("title"), "") << "missing from the table";
    EXPECT_EQ(text("content"), "You died");
    EXPECT_EQ(text("btn/label"), "Revive");
    Tap({400, 200});  // the button, 100 below the centre
    // Comparing the whole vector also proves that the scene was destroyed exactly once.
    EXPECT_EQ(order, std::vector<std::string>{"scene after close"});
    EXPECT_EQ(SceneManager::Instance().scene(), nullptr);
    EXPECT_FALSE(ui().isUIShow<UIReviveTip>());
}
