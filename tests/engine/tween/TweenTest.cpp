/*
 * Checks single tweens from start to end: stepping by frame time, easing, completing, being killed
 * by target and losing their target. A tween that ends by itself calls OnComplete once, while one
 * that is killed or whose object is destroyed ends without calling it. In each of these cases
 * nothing may be left in the playing total.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class TweenTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(TweenTest, MovesStepWithTheFrameEaseAndComplete) {
    struct Case {
        Ease ease;
        float atHalf;  // of the way, halfway through
    };
    // At half time InQuad has gone 0.5 * 0.5 = 0.25 of the way, and OutQuad mirrors it with 1 -
    // 0.25 = 0.75.
    const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}};
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create("mover");
        int completed = 0;
        ShortcutExtensions::DOLocalMoveX(go.transform(), 100.0f, 0.5f)->SetEase(c.ease).OnComplete([&] {
            ++completed;
        });
        Frames(5, 0.05f);
        EXPECT_NEAR(go.transform().localPosition().x, 100.0f * c.atHalf, 0.01f);
        Frames(5, 0.05f);
        EXPECT_FLOAT_EQ(go.transform().localPosition().x, 100.0f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
        Destroy(go);
        Frames(1);
    }
}

TEST_F(TweenTest, KillStopsAndDestroyingTheTargetEndsItQuietly) {
    // CreateWith gives the object a RectTransform as its transform, which is what makes the
    // static_cast below valid.
    GameObject& go = GameObject::CreateWith<ui::RectTransform>("mover");
    auto& rt = static_cast<ui::RectTransform&>(go.transform());
    int completed = 0;
    ShortcutExtensions::DOAnchorPos(rt, {10, 20}, 1.0f)->OnComplete([&] { ++completed; });
    Frames(5, 0.1f);
    // Kill takes the target, not the tween, and returns how many it ended. The anchored position
    // must then hold still through a further second, long enough for the killed tween to have
    // finished.
    EXPECT_EQ(DOTween::Kill(rt), 1);
    const glm::vec2 stopped = rt.anchoredPosition();
    Frames(10, 0.1f);
    EXPECT_EQ(rt.anchoredPosition(), stopped);
    EXPECT_EQ(completed, 0);
    ShortcutExtensions::DOAnchorPosY(rt, 100.0f, 1.0f)->OnComplete([&] { ++completed; });
    Frames(2, 0.1f);
    // From here on rt must not be used, as it belongs to the destroyed object. The 2 s that follow
    // run past the tween's 1 s end, so a late completion would be caught.
    Destroy(go);
    Frames(20, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}
