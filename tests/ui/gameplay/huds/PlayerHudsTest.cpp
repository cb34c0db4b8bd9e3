/*
 * Checks the warnings over the figure's head, the timed progress bar and the breathing effect on
 * graphics. The hud re-reads hunger and thirst from the figure's record when an event tells it to,
 * so tests write the record first and dispatch afterwards. The bar counts ticks towards its
 * duration, then hides and calls back. Both belong to the figure and go when it is destroyed,
 * which several tests use to show that nothing fires later.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/PlayerVO.h"
#include "support/ui/HudCanvasTest.h"
#include "ui/gameplay/UIBreathEffect.h"
#include "ui/gameplay/UIPlayerHud.h"
#include "ui/gameplay/UIPlayerOpenHud.h"

namespace {

// The head hud and the progress bar of the account's own figure, as the figure makes them.
class PlayerHudsTest : public testing_support::HudCanvasTest {
protected:
    void SetUp() override {
        HudCanvasTest::SetUp();
        Enter();
        // Both layouts arrive over some frames, and the tests look up children of these huds
        // straight away. A fatal failure here keeps the test body from running on unready huds.
        ASSERT_TRUE(FramesUntil([&] { return player->playerHud()->ready() && player->openHud()->ready(); }));
    }
    // Goes through the account and not through the scene's local player, so it still works after
    // setSelf(nullptr).
    PlayerVO& record() { return *Account::self(); }
    static bool Active(const engine::GameObject* icon, const char* child) {
        return icon->transform().Find(child)->gameObject().activeSelf();
    }
};

TEST_F(PlayerHudsTest, TheFigureMakesBothHudsOverItsViewAndTheHeadHudSitsAbove) {
    engine::Transform* view = player->view()->transform();
    const auto& head = player->playerHud();
    const auto& bar = player->openHud();
    EXPECT_EQ(head->hud()->target.get(), view);
    EXPECT_EQ(head->hud()->offset, glm::vec2(0.0f, 134.0f));
    EXPECT_EQ(bar->hud()->target.get(), view);
    EXPECT_EQ(bar->hud()->offset, glm::vec2(0.0f));
    engine::Transform* layer = UIManager::Instance().GetLayerRoot(UILayer::Hud);
    EXPECT_EQ(head->transform()->parent(), layer);
    EXPECT_EQ(bar->transform()->parent(), layer);
    EXPECT_FALSE(bar->selfVisible()) << "hidden until something timed starts";
}

TEST_F(PlayerHudsTest, EachMeterOfTheFiguresOwnRecordShowsItsWarningBelowTwentyAndTheHardLookAtTen) {
    // The hud reads the record of the figure that made it, whoever the scene's local player is.
    BasePlayer::setSelf(nullptr);
    const auto& hud = player->playerHud();
    struct Case {
        int hunger, thirst;
        bool hungerShown, hungerHard, thirstShown, thirstHard;
    };
    // The rows sit on both sides of each limit: 20 shows nothing, 19 and 11 show the easy look, 10
    // and 0 the hard one. The last row must leave hunger on the hard look, because the breathing
    // check after the loop uses that icon.
    for (const Case& c : {Case{20, 100, false, false, false, false}, Case{19, 10, true, false, true, true},
                          Case{10, 11, true, true, true, false}, Case{0, 20, true, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.hunger) + "/" + std::to_string(c.thirst));
        record().hungerSystem.value = c.hunger;
        record().thirstySystem.value = c.thirst;
        // The meters are written straight into the record, which tells nobody; the hud catches up
        // only on this event.
        BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});
        for (const auto& [icon, shown, hard] :
             {std::tuple{hud->hunger().gameObject(), c.hungerShown, c.hungerHard},
              std::tuple{hud->thirsty().gameObject(), c.thirstShown, c.thirstHard}}) {
            EXPECT_EQ(icon->activeSelf(), shown);
            // The inner looks of a hidden icon are not checked, since they cannot be seen and may
            // hold whatever was set last.
            if (!shown) continue;
            EXPECT_EQ(Active(icon, "hard"), hard);
            EXPECT_EQ(Active(icon, "easy"), !hard);
        }
    }
    // The layout's hard look breathes.
    auto* hard =
        hud->hunger().gameObject()->transform().Find("hard")->gameObject().GetComponent<engine::ui::Image>();
    Frame(4);
    EXPECT_LT(hard->color().a, 1.0f);

    // Has to be taken while the hud exists: after Destroy, playerHud() is null and the icon can no
    // longer be reached through it.
    engine::Ref<engine::GameObject> hunger(hud->hunger().gameObject());
    player->Destroy();
    EXPECT_EQ(player->playerHud(), nullptr);
    record().hungerSystem.value = 50;
    BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});  // heard by nobody
    Frame();
    EXPECT_FALSE(hunger) << "the hud's objects went with it";
}

TEST_F(PlayerHudsTest, AHudWithoutARecordKeepsItsWarningsHidden) {
    auto hud = UIWidget::Create<UIPlayerHud>(UIPlayerHud::kPath);
    ASSERT_TRUE(FramesUntil([&] { return hud->ready(); }));
    // Zero hunger would show the hard warning if the hud fell back on the account's record. Both a
    // direct Refresh and the event are tried, so neither route may do that.
    record().hungerSystem.value = 0;
    hud->Refresh(Args{});
    BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});
    EXPECT_FALSE(hud->hunger().gameObject()->activeSelf());
    EXPECT_FALSE(hud->thirsty().gameObject()->activeSelf());
    hud->Destroy();
}

TEST_F(PlayerHudsTest, TheBarFillsAndCallsBackOnceOnTheTickThatReachesItsDuration) {
    const auto& bar = player->openHud();
    int done = 0;
    player->ShowOpenHud(0.5f, [&] { ++done; });
    ASSERT_TRUE(bar->selfVisible());
    auto* slider =
        bar->instance()->transform().Find("progress")->gameObject().GetComponent<engine::ui::Slider>();
    Frame(4);  // 4 ticks of 62 ms
    EXPECT_NEAR(slider->value(), 0.248f / 0.5f, 1e-4f);
    // Eight ticks come to 496 ms, just short of the 500 asked for, so the bar is still running. A
    // frame of 62.5 ms counts as 62, which is why eight frames are not enough.
    Frame(4);
    EXPECT_EQ(done, 0);
    Frame();  // 558 ms: past the end on this tick
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bar->selfVisible());
    // The tick that passes the end hides the bar without writing the slider, which keeps the value
    // of the eighth tick, 0.992.
    EXPECT_NEAR(slider->value(), 0.496f / 0.5f, 1e-4f) << "not moved to full first";
    Frame(20);
    EXPECT_EQ(done, 1) << "hidden, it no longer ticks";
}

TEST_F(PlayerHudsTest, ACancelledOrReplacedBarNeverCallsTheEarlierBack) {
    const auto& bar = player->openHud();
    int first = 0, second = 0;
    player->ShowOpenHud(0.5f, [&] { ++first; });
    Frame(4);
    player->HideOpenHud();
    // Far more than the 500 ms of the cancelled show, so a callback that was still pending would
    // have run.
    Frame(20);
    EXPECT_EQ(first, 0) << "cancelled";

    player->ShowOpenHud(0.5f, [&] { ++first; });
    Frame(4);
    // Replaces both the duration and the callback while the first show is at 248 ms; the first
    // callback is dropped, not called early.
    player->ShowOpenHud(1.0f, [&] { ++second; });
    EXPECT_FLOAT_EQ(bar->time(), 0.0f) << "a new show starts again from 0";
    EXPECT_FLOAT_EQ(bar->maxTime(), 1.0f);
    // 16 ticks make 992 ms and the 17th makes 1054, past the full second. Had the earlier 248 ms
    // been kept, the callback would have come on the 13th tick.
    Frame(16);
    EXPECT_EQ(second, 0);
    Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PlayerHudsTest, ABarWithNoDurationHidesAndCallsBackAtOnce) {
    const auto& bar = player->openHud();
    for (const float seconds : {0.0f, -2.0f}) {
        SCOPED_TRACE(seconds);
        int done = 0;
        player->ShowOpenHud(seconds, [&] { ++done; });
        // Checked with no frame in between: for zero or negative durations the callback runs
        // inside ShowOpenHud, before it returns.
        EXPECT_EQ(done, 1) << "a box that opens in no time opens";
        EXPECT_FALSE(bar->selfVisible());
        Frame(3);
        EXPECT_EQ(done, 1);
    }
    // A mistyped duration is logged and reads as none.
    int done = 0;
    // Set before Show, because with no usable duration Show itself calls back.
    bar->onComplete = [&] { ++done; };
    bar->SetData(Args{"soon"});
    bar->Show();
    EXPECT_EQ(done, 1);
}

TEST_F(PlayerHudsTest, ABarShownAsTheFigureGoesNeverCallsBack) {
    int done = 0;
    player->ShowOpenHud(0.5f, [&] { ++done; });
    Frame(2);
    player->Destroy();
    // Adds more than a second to the two ticks already counted, so a bar that outlived its figure
    // would have finished the half second.
    Frame(20);
    EXPECT_EQ(done, 0);
}

TEST_F(PlayerHudsTest, ABarWithoutItsSliderStillCountsAndCallsBack) {
    UseLayout("ui/widget/uibareopenhud.prefab", "widget/uibareopenhud.ui",
              R"({"name": "bare", "transform": {"type": "RectTransform"}})");
    auto bar = UIWidget::Create<UIPlayerOpenHud>("widget/uibareopenhud.ui");
    ASSERT_TRUE(FramesUntil([&] { return bar->ready(); }));
    int done = 0;
    bar->onComplete = [&] { ++done; };
    bar->SetData(Args{0.2f});
    bar->Show();
    // Three ticks make 186 ms and the fourth 248, so the 200 ms run out on the last of these
    // frames. Time is kept by the bar itself and does not depend on a slider being there.
    Frame(4);
    EXPECT_EQ(done, 1);
    bar->Destroy();
}

// Objects with a picture and a text, a picture only, and neither, breathing at 1/8 s frames.
TEST_F(PlayerHudsTest, BreathingSwingsTheTextOrElseThePictureBetweenHalfAndFullEveryTwoSeconds) {
    engine::Transform* layer = UIManager::Instance().GetLayerRoot(UILayer::Hud);
    engine::GameObject& both = engine::GameObject::CreateWith<engine::ui::RectTransform>("both", layer);
    auto& picture = both.AddComponent<engine::ui::Image>();
    // A tinted, half-transparent start makes the change to opaque white visible in the checks
    // below.
    picture.setColor({0.2f, 0.6f, 0.2f, 0.4f});
    auto& text = both.AddComponent<engine::ui::Text>();
    both.AddComponent<UIBreathEffect>();
    engine::GameObject& only = engine::GameObject::CreateWith<engine::ui::RectTransform>("picture", layer);
    auto& lone = only.AddComponent<engine::ui::Image>();
    only.AddComponent<UIBreathEffect>();
    // Has nothing to breathe on and is never checked; it only has to get through the same frames
    // without trouble.
    engine::GameObject::CreateWith<engine::ui::RectTransform>("bare", layer).AddComponent<UIBreathEffect>();

    // Frame: the opacity after it (each frame moves it by 1/16).
    const std::vector<std::pair<int, float>> expected = {{1, 0.9375f}, {8, 0.5f},     {9, 0.5625f},
                                                         {16, 1.0f},   {17, 0.9375f}, {24, 0.5f}};
    int frame = 0;
    // The frame counter runs on from row to row, so the rows must stay in rising order. Opacity
    // falls from 1 to 0.5 in 8 frames and climbs back in the next 8, which makes one swing of 16
    // frames, or 2 s.
    for (const auto& [at, alpha] : expected) {
        while (frame < at) {
            // Steps the engine directly with 1/8 s instead of using Frame(). Steps of 1/8 and 1/16
            // are exact in binary, so the opacities gather no rounding error.
            engine::Runtime::Step(0.125f);
            ++frame;
        }
        SCOPED_TRACE(at);
        EXPECT_FLOAT_EQ(text.color().a, alpha);
        EXPECT_FLOAT_EQ(lone.color().a, alpha);
        EXPECT_EQ(picture.color(), glm::vec4(1.0f)) << "made opaque white, and only the text breathes";
        EXPECT_EQ(glm::vec3(text.color()), glm::vec3(1.0f));
    }
}

}  // namespace
