/*
 * Checks the player's hud widgets against a bare record: the hunger and thirst warnings, the timed
 * progress bar and the floating health texts. The meters are redrawn through a broadcast event,
 * while the record's health callback leads to the floating texts. The fixture wires one record to
 * a local player for this, and clears the broadcasts before and after each test so that nothing
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "entity/Entity.h"
#include "entity/Player.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PlayerVO.h"
#include "ui/framework/UIScript.h"
#include "ui/framework/UITestBase.h"
#include "ui/gameplay/UIPlayerHud.h"
#include "ui/gameplay/UIPlayerOpenHud.h"
#include "ui/gameplay/UIPlayerTextBlood.h"

namespace {

// The sample hud layouts over the first scene, and a local player figure (no model) on a bare record.
class PlayerHudsTest : public UITestBase {
protected:
    void SetUp() override {
        UITestBase::SetUp();
        BroadcastEvent::Clear();
        for (const char* layout : {"ui/widget/uiplayerheadtip.prefab", "ui/widget/uiplayeropenhud.prefab",
                                   "ui/widget/uiplayertexttip.prefab"})
            AddSampleLayout(layout);
        Start();
        auto proto = std::make_shared<proto::PlayerProto>();
        proto->set_uuid(5);
        proto->set_health(50);
        proto->set_maxhealth(100);
        proto->mutable_equips()->set_uuid(6);
        record = std::make_shared<PlayerVO>(proto);
        player = Entity::Create<Player>();
        player->Init(record);
        BasePlayer::setSelf(player);
    }
    void TearDown() override {
        // Taken down in the reverse of the set-up order: the player before the record it was
        // initialised with, and the UI last.
        player->Destroy();
        record->Dispose();
        BroadcastEvent::Clear();
        UITestBase::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Made(const std::string& path) {
        auto widget = UIWidget::Create<T>(path);
        // Here it matters only that the widget becomes ready, not after how many frames. If it
        // doesn't, the widget is returned all the same and the test goes on.
        EXPECT_TRUE(FramesUntil([&] { return widget->ready(); }));
        return widget;
    }
    // The floating texts of that kind on the canvas now.
    template <class T>
    std::vector<std::string> Texts() {
        std::vector<std::string> found;
        for (engine::Transform* child : ui().root()->children()) {
            auto* script = child->gameObject().GetComponent<UIScript>();
            // The result is null for a child without a script, for a script whose widget is gone
            // and for a widget of another type, so other children of the canvas are passed over.
            if (auto widget = script ? std::dynamic_pointer_cast<T>(script->widget.lock()) : nullptr)
                found.push_back(widget->text());
        }
        return found;
    }

    std::shared_ptr<PlayerVO> record;
    std::shared_ptr<Player> player;
};

TEST_F(PlayerHudsTest, EachMeterShowsItsOwnWarningBelowTwentyAndTheHardLookAtTen) {
    auto hud = Made<UIPlayerHud>(UIPlayerHud::kPath);
    hud->Refresh(Args{});
    struct Case {
        int hunger, thirst;
        bool hungerShown, hungerHard, thirstShown, thirstHard;
    };
    // The values sit on both sides of each limit: 20 shows nothing, 19 and 11 show the easy look,
    // and 10 and 0 the hard one. The two meters get different values in each case, so a mix-up
    // between them would be noticed.
    for (const Case& c : {Case{20, 100, false, false, false, false}, Case{19, 10, true, false, true, true},
                          Case{10, 11, true, true, true, false}, Case{0, 20, true, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.hunger) + "/" + std::to_string(c.thirst));
        record->hungerSystem.value = c.hunger;
        record->thirstySystem.value = c.thirst;
        BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});
        for (const auto& [icon, shown, hard] : {std::tuple{&hud->hunger(), c.hungerShown, c.hungerHard},
                                                std::tuple{&hud->thirsty(), c.thirstShown, c.thirstHard}}) {
            EXPECT_EQ(icon->gameObject()->activeSelf(), shown);
            // A hidden icon may keep any look, so the two variants are compared only while it is
            // shown.
            if (!shown) continue;
            EXPECT_EQ(icon->gameObject()->transform().Find("hard")->gameObject().activeSelf(), hard);
            EXPECT_EQ(icon->gameObject()->transform().Find("easy")->gameObject().activeSelf(), !hard);
        }
    }
    hud->Destroy();
    // A hunger of 5 would call for the hard warning, so this event would have work to do if the
    // destroyed hud still listened.
    record->hungerSystem.value = 5;
    BroadcastEvent::Dispatch(EventConst::PLAYER_UPDATE_HEADTIP, Args{});  // heard by nobody
}

TEST_F(PlayerHudsTest, TheBarCallsBackOnceWhenFullAndNeverWhenCancelledOrEmpty) {
    auto bar = Made<UIPlayerOpenHud>(UIPlayerOpenHud::kPath);
    bar->Hide();
    int done = 0;
    const auto show = [&](float seconds) {
        // Set anew for each run, because the cancelled run below clears it. The duration is passed
        // in before the bar is shown.
        bar->onComplete = [&done] { ++done; };
        bar->SetData(Args{seconds});
        bar->Show();
    };
    show(0.5f);
    Frame(16);  // 256 ms
    auto* slider =
        bar->instance()->transform().Find("progress")->gameObject().GetComponent<engine::ui::Slider>();
    // Sixteen frames of 16 ms are 0.256 s, so the bar stands at 0.512 of its length.
    EXPECT_NEAR(slider->value(), 0.256f / 0.5f, 1e-4f);
    // After 31 frames 496 ms have passed and the bar is not yet full; frame 32 brings it to 512
    // ms.
    Frame(16);  // past the half second on this tick
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bar->selfVisible());
    Frame(40);
    EXPECT_EQ(done, 1) << "hidden, it no longer ticks";

    show(0.5f);
    Frame(10);
    // The callback is dropped before the bar is hidden. The 40 frames that follow are 640 ms, more
    // than the full duration, so a bar that went on ticking would have had time to complete.
    bar->onComplete = nullptr;
    bar->Hide();
    Frame(40);
    EXPECT_EQ(done, 1) << "cancelled";

    show(0.0f);
    Frame();
    EXPECT_FALSE(bar->selfVisible()) << "no duration: hidden at once";
    // The callback was set for this run too, so the unchanged count shows that an empty duration
    // hides the bar without reporting completion.
    EXPECT_EQ(done, 1);
    bar->Destroy();
}

TEST_F(PlayerHudsTest, HealthChangesFloatFromThePlayerAsLossesAndGains) {
    record->onHealthChange(-5);
    record->onHealthChange(3);
    ASSERT_TRUE(FramesUntil([&] { return Texts<UIPlayerTextBlood>().size() == 2; }));
    // The sign is written apart from the amount, so -5 becomes "- 5" and a gain gets an explicit
    // plus. The texts appear in the order of the changes.
    EXPECT_EQ(Texts<UIPlayerTextBlood>(), (std::vector<std::string>{"- 5", "+ 3"}));
}

}  // namespace
