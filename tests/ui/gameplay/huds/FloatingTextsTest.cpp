/*
 * Follows floating numbers and tips frame by frame, from the moment they are ready until they go,
 * and compares position, scale and opacity with the expected animation. Health, experience and
 * monster changes create the numbers; the tests wait for them with Ready, then step time with
 * Track or Frame. Numbers run once and destroy themselves, whereas a tip stays on the canvas and
 * can be shown again. Expected counts rest on a frame of 1/16 s, so half a second is 8 frames, and
 * changing the frame length would shift nearly all of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/tween/Tweener.h"
#include "game/Account.h"
#include "game/MonsterVO.h"
#include "game/PlayerVO.h"
#include "support/ui/HudCanvasTest.h"
#include "ui/gameplay/UIMonsterTextBlood.h"
#include "ui/gameplay/UIPlayerHud.h"
#include "ui/gameplay/UIPlayerTextBlood.h"
#include "ui/gameplay/UIPlayerTextExp.h"
#include "ui/gameplay/UIPlayerTextTip.h"

namespace {

using engine::Ease;

// What a text's container was after a frame.
struct Sample {
    glm::vec3 at;
    glm::vec3 scale;
    float alpha;
};

class FloatingTextsTest : public testing_support::HudCanvasTest {
protected:
    void SetUp() override {
        HudCanvasTest::SetUp();
        Enter();
    }
    // The floating texts of that kind on the canvas, the figure's tip left out.
    template <class T>
    static std::vector<std::shared_ptr<T>> Numbers() {
        // The figure's tip is itself a floating text that stays on the canvas, so without this
        // filter a search for UIFloatingText would count it and the canvas would never look empty.
        auto texts = OnCanvas<T>();
        std::erase_if(texts, [](const auto& t) { return dynamic_cast<const UIPlayerTextTip*>(t.get()); });
        return texts;
    }
    // Waits until exactly this many numbers exist and all have their layouts. On a timeout it
    // returns the last set seen, which is why callers assert the size before indexing. Callers
    // keep the returned pointers so that a text can still be asked whether it is destroyed after
    // it has left the canvas.
    template <class T>
    std::vector<std::shared_ptr<T>> Ready(size_t count) {
        std::vector<std::shared_ptr<T>> texts;
        EXPECT_TRUE(FramesUntil([&] {
            texts = Numbers<T>();
            if (texts.size() != count) return false;
            for (const auto& t : texts)
                if (!t->ready()) return false;
            return true;
        }));
        return texts;
    }
    // Reads the container's local position, which is where the animation shows; the widget around
    // it has its own anchored position. Needs a layout with both a container and a canvas group.
    static Sample Now(const UIFloatingText& text) {
        const auto* c = text.container();
        return {c->localPosition(), c->localScale(), text.canvasGroup()->alpha()};
    }
    // From the frame the text showed on until it went: its container after each frame it lived through
    // (the first sample before any frame).
    static std::vector<Sample> Track(const UIFloatingText& text, int limit = 200) {
        std::vector<Sample> samples{Now(text)};
        // The frame that destroys the text adds no sample. A text gone on its 10th update thus
        // gives 10 samples: one before any frame and nine from the frames it survived. The limit
        // stops the loop if a text never goes.
        for (int i = 0; i < limit && !text.destroyed(); ++i) {
            Frame();
            if (!text.destroyed()) samples.push_back(Now(text));
        }
        return samples;
    }
    static bool BackgroundShown(const UIFloatingText& text) {
        return text.txtMsg()->transform().Find("bg")->gameObject().activeSelf();
    }
};

TEST_F(FloatingTextsTest, HealthAndExperienceNumbersStartRiseFadeAndGoAsTheirRowsSay) {
    // One row per way of making a number. The health rows leave the widget at the figure's point
    // and shift the container by (-70, 140), while experience starts its climb at height 0 and is
    // the only one that fades.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string text;
        glm::vec2 widgetAt, startAt;
        float endY;
        Ease ease;
        int updates;  // until it goes
        float fadePerUpdate;
    };
    const std::vector<Case> cases = {
        // The figure stands at the origin, in the middle of the screen: its point on the Hud layer is (0, 0).
        {"loss",
         [] { Account::self()->AddHealth(-5); },
         "- 5",
         {0, 0},
         {-70, 140},
         160,
         Ease::InCubic,
         10,
         0.0f},
        {"gain",
         [] { Account::self()->AddHealth(3); },
         "+ 3",
         {0, 0},
         {-70, 140},
         160,
         Ease::InCubic,
         10,
         0.0f},
        {"no target",
         [] { UIManager::Instance().ShowPlayerTextBlood("- 1", nullptr); },
         "- 1",
         {0, 0},
         {-70, 140},
         160,
         Ease::InCubic,
         10,
         0.0f},
        {"experience",
         [] { Account::Instance().AddExp(4); },
         "+ 4EXP",
         {30, 0},
         {30, 0},
         100,
         Ease::InCubic,
         16,
         -0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, since the rows share one record and the loss row lowers it.
        Account::self()->proto()->set_health(90);  // room for the gain
        Frame();
        c.make();
        const auto texts = Ready<UIFloatingText>(1);
        ASSERT_EQ(texts.size(), 1u);
        const auto& text = *texts.front();
        EXPECT_EQ(text.txtMsg()->text(), c.text);
        EXPECT_TRUE(text.showing());
        EXPECT_FALSE(BackgroundShown(text)) << "numbers show no background";
        EXPECT_NEAR(text.rectTransform()->anchoredPosition().x, c.widgetAt.x, 1e-3f);
        EXPECT_NEAR(text.rectTransform()->anchoredPosition().y, c.widgetAt.y, 1e-3f);
        // The animated value is a single float, the height, so endValue can be compared with endY
        // directly. These checks must come before Track, which runs the text to its end.
        const auto* tween = dynamic_cast<const engine::Tweener<float>*>(text.tweener().get());
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->ease(), c.ease);
        EXPECT_FLOAT_EQ(tween->endValue(), c.endY);
        const auto samples = Track(text);  // the tween is gone once the text is
        EXPECT_NEAR(samples[0].at.x, c.startAt.x, 1e-2f);
        EXPECT_NEAR(samples[0].at.y, c.startAt.y, 1e-2f);
        EXPECT_EQ(samples.size(), static_cast<size_t>(c.updates)) << "gone on its last update";
        for (size_t i = 0; i < samples.size(); ++i) {
            // Opacity changes by a fixed step per update. Experience loses 0.01 each time, so its
            // last sample, i = 15, stands at 0.85; the health rows stay at 1.
            EXPECT_NEAR(samples[i].alpha, 1.0f + c.fadePerUpdate * static_cast<float>(i), 1e-4f) << i;
            EXPECT_FLOAT_EQ(samples[i].at.x, c.startAt.x);
        }
        // The update that would reach the end height also removes the text, so the last sample is
        // still below it.
        EXPECT_LT(samples.back().at.y, c.endY);
    }
}

TEST_F(FloatingTextsTest, AHealthNumberStartsWhereTheFigureStoodAndDoesNotFollowIt) {
    // The head hud follows the figure: where it stands, less its offset, is the figure's point.
    ASSERT_TRUE(FramesUntil([&] { return player->playerHud()->ready(); }));
    Frame();
    const glm::vec2 head = player->playerHud()->rectTransform()->anchoredPosition() - glm::vec2(0.0f, 134.0f);
    WalkTo({1.5f, 0.0f, 0.0f});
    Frame();
    const glm::vec2 moved =
        player->playerHud()->rectTransform()->anchoredPosition() - glm::vec2(0.0f, 134.0f);
    // Proves the walk really moved the figure's point on screen. Without a clear shift, a number
    // placed at the old point would pass the checks below as well.
    ASSERT_GT(moved.x, head.x + 1.0f);
    Account::self()->AddHealth(-2);
    const auto texts = Ready<UIPlayerTextBlood>(1);
    ASSERT_EQ(texts.size(), 1u);
    // Walks to the other side once the number exists, so a number that followed the figure would
    // drift left of the x expected below.
    WalkTo({-1.5f, 0.0f, 0.0f});
    const auto samples = Track(*texts.front());
    for (const Sample& s : samples) {
        // The same (-70, 140) offset as in the table of health numbers, now measured from the
        // point where the figure stood when it lost health.
        EXPECT_NEAR(s.at.x, moved.x - 70.0f, 1e-2f);
        EXPECT_GE(s.at.y, moved.y + 140.0f - 1e-2f);
    }
}

TEST_F(FloatingTextsTest, MonsterNumbersPopOutAtTheirOwnRandomSideAndHeightThenGrowRiseAndGo) {
    // A fixed seed makes the random sides and heights repeat from run to run, so the check that
    // the two sides differ does not hang on luck.
    engine::Random::InitState(7);
    const auto monster = Enemy(501, {0.0f, 0.0f, 0.0f});
    monster->monsterVO()->AddHealth(-7);
    monster->monsterVO()->AddHealth(-4);
    const auto texts = Ready<UIMonsterTextBlood>(2);
    ASSERT_EQ(texts.size(), 2u);
    // Moved only after both numbers are ready, so their starting points are already taken from the
    // old place.
    monster->view()->transform()->setPosition({3.0f, 0.0f, 0.0f});  // not followed
    std::vector<std::vector<Sample>> tracks(2);
    std::vector<float> sides;
    for (size_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const auto& text = *texts[n];
        EXPECT_EQ(text.txtMsg()->text(), n == 0 ? "- 7" : "- 4");
        EXPECT_FALSE(BackgroundShown(text));
        const Sample first = Now(text);
        // Its start is the monster's point (0, 0), moved sideways by under 60 and up by 120.
        EXPECT_LE(std::abs(first.at.x), 59.0f + 1e-2f);
        EXPECT_NEAR(first.at.y, 120.0f, 1e-2f);
        // The number begins at zero size and fully transparent; growing and fading in both start
        // from nothing.
        EXPECT_EQ(first.scale, glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(first.alpha, 0.0f);
        sides.push_back(first.at.x);
    }
    // Both run in the same frames.
    tracks[1].push_back(Now(*texts[1]));
    // Frames advance the whole scene, so following the first number to its end also plays the
    // second one through. That is why the second is expected to be destroyed right after.
    tracks[0] = Track(*texts[0]);
    EXPECT_TRUE(texts[1]->destroyed());
    const auto& samples = tracks[0];
    // 8 updates of growing and 16 of rising make 24. The last of them removes the text, but the
    // sample taken before any frame brings the count back to 24.
    ASSERT_EQ(samples.size(), 24u) << "0.5 s growing and 1 s rising at 1/16 s, gone on the last update";
    // While growing, opacity gains 0.1 per update, reaching 0.7 at sample 7. Sample 8 is where
    // growing hands over to rising, so only its scale is checked.
    for (size_t i = 1; i <= 7; ++i) EXPECT_NEAR(samples[i].alpha, 0.1f * static_cast<float>(i), 1e-4f) << i;
    EXPECT_FLOAT_EQ(samples[8].scale.x, 1.0f);
    // Starts at 9 because each step is compared with the sample before it, and 8 is the first one
    // at full size.
    for (size_t i = 9; i < samples.size(); ++i)
        EXPECT_NEAR(samples[i].alpha - samples[i - 1].alpha, -0.01f, 1e-4f) << i;
    for (const Sample& s : samples) EXPECT_FLOAT_EQ(s.at.x, sides[0]);
    // Near its end the rise stands within a hair of its height: 20 to 59 above where it popped out.
    EXPECT_GE(samples.back().at.y, 120.0f + 20.0f - 0.5f);
    EXPECT_LE(samples.back().at.y, 120.0f + 59.0f + 0.5f);
    EXPECT_NE(sides[0], sides[1]) << "each number draws its own side";
}

// With no target there is no screen point to start from. The start height is then 220, against 120
// for a monster standing at the middle of the screen. Only the height is checked, as the side is
// random.
TEST_F(FloatingTextsTest, AMonsterNumberWithoutATargetStartsAboveTheMiddle) {
    UIManager::Instance().ShowMonsterTextBlood("- 9", nullptr);
    const auto texts = Ready<UIMonsterTextBlood>(1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(Now(*texts.front()).at.y, 220.0f, 1e-2f);
}

TEST_F(FloatingTextsTest, TheFiguresTipAskedForBeforeItsLayoutSlidesInHoldsSlidesOutAndTakesTheNextOne) {
    // Asked for in the frame the figure was made, before the layout arrived.
    const auto& tip = player->textTip();
    // Guards the case itself: if the layout were already there, the two calls below would not test
    // a tip asked for early.
    ASSERT_FALSE(tip->ready());
    // The first text waits for the layout and is shown once it arrives. The second comes while the
    // first is pending and is discarded, not queued.
    player->ShowTextTip("You need a Hatchet");
    player->ShowTextTip("dropped");
    ASSERT_TRUE(FramesUntil([&] { return tip->ready(); }));
    EXPECT_EQ(tip->playerTransform(), player->view()->transform());
    EXPECT_TRUE(tip->showing());
    EXPECT_EQ(tip->txtMsg()->text(), "You need a Hatchet");
    EXPECT_TRUE(BackgroundShown(*tip)) << "the tip keeps its background";
    EXPECT_EQ(tip->rectTransform()->anchoredPosition(), glm::vec2(100.0f, 70.0f));
    // The slide moves the container inside a widget that stays at (100, 70). It enters from 200 to
    // the right and comes to rest at 0.
    EXPECT_EQ(Now(*tip).at, glm::vec3(200.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Now(*tip).alpha, 0.0f);

    Frame(8);  // the half-second slide, fading in by 0.1 a frame
    EXPECT_FLOAT_EQ(Now(*tip).at.x, 0.0f);
    EXPECT_NEAR(Now(*tip).alpha, 0.8f, 1e-4f);
    player->ShowTextTip("while holding");
    Frame(48);  // three seconds
    EXPECT_EQ(Now(*tip).at, glm::vec3(0.0f));
    EXPECT_EQ(tip->txtMsg()->text(), "You need a Hatchet") << "a tip while one shows is dropped";
    // The slide out also takes 8 frames. After 7 the tip still counts as showing, and the next
    // frame ends it at y = -70, so a whole run lasts 8 + 48 + 8 = 64 frames.
    Frame(7);
    EXPECT_TRUE(tip->showing());
    Frame();
    EXPECT_FALSE(tip->showing());
    EXPECT_FLOAT_EQ(Now(*tip).at.y, -70.0f);
    EXPECT_NEAR(Now(*tip).alpha, 0.0f, 1e-4f);
    EXPECT_EQ(tip->tweener(), nullptr);

    // A finished tip accepts a new text at once and puts its container back at the starting point,
    // not where the last slide left it.
    player->ShowTextTip("Next");
    EXPECT_TRUE(tip->showing());
    EXPECT_EQ(tip->txtMsg()->text(), "Next");
    EXPECT_EQ(Now(*tip).at, glm::vec3(200.0f, 0.0f, 0.0f));
}

TEST_F(FloatingTextsTest, ATipDestroyedMidwayRunsNoMoreOfItsAnimation) {
    // The phases end after frames 8, 56 and 64, so 3, 20 and 58 each fall inside a different one.
    for (const int frames : {3, 20, 58}) {  // sliding in, holding, sliding out
        SCOPED_TRACE(frames);
        auto tip = UIManager::Instance().GetPlayerTextTip();
        ASSERT_TRUE(FramesUntil([&] { return tip->ready(); }));
        tip->ShowTip("hint");
        Frame(frames);
        // Taken before Destroy, as a reference that turns false once the object is gone.
        engine::Ref<engine::GameObject> container(&tip->container()->gameObject());
        tip->Destroy();
        EXPECT_EQ(tip->tweener(), nullptr);
        // Longer than the 64 frames of a full run, so a step left over from any phase would have
        // fired by now.
        Frame(70);
        // Destroy does not clear this flag; only the normal end of the animation does. Finding it
        // still set shows that the end was not reached.
        EXPECT_TRUE(tip->showing()) << "its end never ran";
        EXPECT_FALSE(container);
    }
    // The figure's own tip goes with the figure.
    auto tip = player->textTip();
    ASSERT_TRUE(FramesUntil([&] { return tip->ready(); }));
    player->ShowTextTip("hint");
    Frame(20);
    player->Destroy();
    EXPECT_TRUE(tip->destroyed());
    EXPECT_EQ(tip->playerTransform(), nullptr);
    Frame(70);
}

TEST_F(FloatingTextsTest, LayoutsWithoutTheirPartsNeitherCrashNorLeaveTextsBehind) {
    const std::vector<std::pair<const char*, const char*>> layouts = {
        {"no container", R"({"name": "bare", "transform": {"type": "RectTransform"}})"},
        {"a bare container",
         R"({"name": "bare", "transform": {"type": "RectTransform"},
             "children": [{"name": "container", "transform": {"type": "RectTransform"}}]})"},
    };
    for (const auto& [name, layout] : layouts) {
        SCOPED_TRACE(name);
        // Has to be in place before the texts below are made, since they are meant to be built
        // from the stripped layout.
        UseLayout("ui/widget/uiplayertexttip.prefab", UIFloatingText::kPath, layout);
        Account::self()->AddHealth(-1);
        UIManager::Instance().ShowMonsterTextBlood("- 2", nullptr);
        Account::Instance().AddExp(1);
        auto tip = UIManager::Instance().GetPlayerTextTip();
        ASSERT_TRUE(FramesUntil([&] { return tip->ready(); }));
        tip->ShowTip("one");
        // Without parts to animate, the numbers must still remove themselves and the tip must
        // still finish. 100 frames is well over the 64 of a full tip.
        EXPECT_TRUE(FramesUntil([&] { return Numbers<UIFloatingText>().empty() && !tip->showing(); }, 100));
        tip->ShowTip("two");
        EXPECT_TRUE(FramesUntil([&] { return !tip->showing(); }, 100)) << "the tip takes the next one";
        tip->Destroy();
    }
}

}  // namespace
