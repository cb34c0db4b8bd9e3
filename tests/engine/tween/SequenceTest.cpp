/*
 * Checks that a sequence runs tweens, intervals and callbacks on one timeline of its own. A tween
 * handed to a sequence stops counting as a separate playing tween and is driven, completed and
 * killed through its holder. The tests build the timeline first, then step it with Frames and
 * compare positions at known times. Callbacks made by Note append to calls_, so that vector
 * records both which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ShortcutExtensions.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class SequenceTest : public testing_support::EngineTest {
protected:
    Transform& Made(const char* name) { return GameObject::Create(name).transform(); }
    std::vector<std::string> calls_;
    // The text is captured by value because the callback runs long after Note has returned. It
    // also holds the fixture pointer, so it must not be called once the test has ended.
    auto Note(std::string what) {
        return [this, what] { calls_.push_back(what); };
    }
};
}  // namespace

// A number that grows in, then rises, then goes.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterTheOtherWithTheirOwnUpdatesAndEases) {
    Transform& box = Made("box");
    box.setLocalScale(glm::vec3(0.0f));
    int scaleUpdates = 0;
    int riseUpdates = 0;
    auto growing = ShortcutExtensions::DOScale(box, 1.0f, 0.5f);
    growing->SetEase(Ease::Linear).OnUpdate([&] { ++scaleUpdates; });
    auto rising = ShortcutExtensions::DOLocalMoveY(box, 40.0f, 1.0f);
    rising->SetEase(Ease::OutBack).OnUpdate([&] { ++riseUpdates; });
    auto seq = DOTween::Sequence();
    seq->Append(growing).Append(rising).AppendCallback(Note("gone"));
    seq->OnComplete(Note("complete"));
    // The lengths add up to 0.5 + 1.0, and the callback takes no time. The playing total is 1
    // because the two held tweens are not counted beside their sequence.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);

    // A step of 0.125 is exact in binary, so four steps make exactly 0.5 and the scale ends on a
    // frame boundary. After one step a linear scale is at 0.125 / 0.5 = 0.25.
    Frames(1, 0.125f);
    EXPECT_NEAR(box.localScale().x, 0.25f, 1e-5f);
    Frames(3, 0.125f);
    EXPECT_FLOAT_EQ(box.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(box.localPosition().y, 0.0f);
    EXPECT_EQ(scaleUpdates, 4);
    // The rise took its start in the frame the scale ended.
    EXPECT_EQ(riseUpdates, 1);
    // OutBack runs past its target and comes back, so the end value alone would not show the ease.
    // The peak is gathered over the eight frames that make up the 1 s rise.
    float highest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.125f);
        highest = std::max(highest, box.localPosition().y);
    }
    EXPECT_GT(highest, 40.5f);
    EXPECT_FLOAT_EQ(box.localPosition().y, 40.0f);
    // The finished scale gets no further updates, while the rise adds eight to the one it had. The
    // closing callback sits at 1.5 s, the very end, and must still run before the sequence reports
    // completion.
    EXPECT_EQ(scaleUpdates, 4);
    EXPECT_EQ(riseUpdates, 9);
    EXPECT_EQ(calls_, (std::vector<std::string>{"gone", "complete"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(rising->IsActive());
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
}

TEST_F(SequenceTest, JoinedInsertedAndCallbackPointsKeepTheirPlaceOnTheTimeline) {
    Transform& a = Made("a");
    Transform& b = Made("b");
    auto seq = DOTween::Sequence();
    // The interval fills 0 to 0.5 s and the move of a runs from 0.5 to 1.5 s. Join starts with
    // that last appended move, so b moves in x from 0.5 to 1.0 s. The two inserts use absolute
    // times and end inside the timeline, so the duration stays 1.5 s.
    seq->AppendInterval(0.5f)
        .Append(ShortcutExtensions::DOLocalMoveX(a, 10.0f, 1.0f))
        .Join(ShortcutExtensions::DOLocalMoveX(b, 20.0f, 0.5f))
        .InsertCallback(0.25f, Note("quarter"))
        .Insert(0.0f, ShortcutExtensions::DOLocalMoveZ(b, 5.0f, 0.25f));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);
    EXPECT_EQ(seq->tweenCount(), 4);
    Frames(2, 0.125f);
    EXPECT_EQ(calls_, std::vector<std::string>{"quarter"});
    EXPECT_FLOAT_EQ(b.localPosition().z, 5.0f);
    EXPECT_FLOAT_EQ(a.localPosition().x, 0.0f);
    Frames(6, 0.125f);
    // Half a second into both joined moves: the sequence runs its timeline evenly, the moves keep their ease.
    EXPECT_NEAR(a.localPosition().x, 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.localPosition().x, 20.0f);
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(a.localPosition().x, 10.0f);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(SequenceTest, KillStopsWhatItHoldsAndKillWithCompleteFinishesEachOnce) {
    struct Case {
        bool complete;
        float endX;
        std::vector<std::string> calls;
    };
    // Killed after 0.5 s, the linear first move stands at 5 and only the kill callback runs. With
    // complete set, the target jumps to the last end value, 30, and the held callbacks fire in
    // timeline order, followed by the sequence's own completion and then its kill.
    const Case cases[] = {
        {false, 5.0f, {"kill"}},
        {true, 30.0f, {"first", "second", "end", "sequence", "kill"}},
    };
    for (const Case& c : cases) {
        calls_.clear();
        Transform& t = Made("mover");
        auto first = ShortcutExtensions::DOLocalMoveX(t, 10.0f, 1.0f);
        first->SetEase(Ease::Linear).OnComplete(Note("first"));
        auto second = ShortcutExtensions::DOLocalMoveX(t, 30.0f, 1.0f);
        second->OnComplete(Note("second"));
        auto seq = DOTween::Sequence();
        seq->Append(first).Append(second).AppendCallback(Note("end"));
        seq->OnComplete(Note("sequence")).OnKill(Note("kill"));
        Frames(5, 0.1f);
        seq->Kill(c.complete);
        EXPECT_FLOAT_EQ(t.localPosition().x, c.endX) << c.complete;
        // Two more seconds cover the sequence's full length, so a held tween that had been set
        // free to run by itself, or a callback fired twice, would show up here.
        Frames(20, 0.1f);
        EXPECT_FLOAT_EQ(t.localPosition().x, c.endX) << c.complete;
        EXPECT_EQ(calls_, c.calls) << c.complete;
        EXPECT_FALSE(first->IsActive());
        EXPECT_FALSE(second->IsActive());
        EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    }
}

TEST_F(SequenceTest, LoopsPlayWhatItHoldsAgainFromTheFirstStart) {
    Transform& t = Made("mover");
    int ticks = 0;
    auto seq = DOTween::Sequence();
    seq->Append(ShortcutExtensions::DOLocalMoveX(t, 10.0f, 0.5f))
        .Append(ShortcutExtensions::DOLocalMoveX(t, 20.0f, 0.5f))
        .AppendCallback([&] { ++ticks; });
    // One loop lasts 1 s, so ten frames of 0.1 finish the first. A frame later the first move is
    // 0.1 s in, near 3.6 with the default ease. Although Yoyo is asked for, each loop plays
    // forward and ends at 20.
    seq->SetLoops(3, LoopType::Yoyo);
    Frames(10, 0.1f);
    EXPECT_EQ(ticks, 1);
    Frames(1, 0.1f);
    // The second loop starts again from 0, not backward from 20.
    EXPECT_LT(t.localPosition().x, 10.0f);
    Frames(19, 0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FLOAT_EQ(t.localPosition().x, 20.0f);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, ATargetGoneMidwayEndsOnlyItsOwnTween) {
    GameObject& doomed = GameObject::Create("doomed");
    Transform& kept = Made("kept");
    auto seq = DOTween::Sequence();
    seq->Append(ShortcutExtensions::DOLocalMoveX(doomed.transform(), 10.0f, 1.0f))
        .Join(ShortcutExtensions::DOLocalMoveX(kept, 10.0f, 1.0f))
        .AppendCallback(Note("end"));
    Frames(3, 0.1f);
    // The appended tween loses its target at 0.3 s of 1 s. The joined move and the callback at the
    // end must keep their times, so the sequence can neither stop nor shrink.
    Destroy(doomed);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(kept.localPosition().x, 10.0f);
    EXPECT_EQ(calls_, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyBeforeItRuns) {
    Transform& t = Made("mover");
    auto running = ShortcutExtensions::DOLocalMoveX(t, 10.0f, 1.0f);
    running->SetEase(Ease::Linear);
    Frames(1, 0.1f);
    auto seq = DOTween::Sequence();
    auto other = DOTween::Sequence();
    auto held = ShortcutExtensions::DOLocalMoveY(t, 5.0f, 1.0f);
    // Three kinds of tween are refused: one that has already run a frame, one that another
    // sequence holds, and the sequence itself. A refused Append still returns the sequence, so the
    // chain goes on and held gets in between two refusals.
    seq->Append(running).Append(held).Append(seq);
    other->Append(held);
    EXPECT_EQ(seq->tweenCount(), 1);
    EXPECT_EQ(other->tweenCount(), 0);
    Frames(1, 0.1f);
    // The sequence has now run a frame, so its timeline is closed and the count stays at 1.
    seq->Append(ShortcutExtensions::DOLocalMoveZ(t, 5.0f, 1.0f));
    EXPECT_EQ(seq->tweenCount(), 1);
    // The running move goes on by itself.
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(DOTween::Kill(t), 2);
}
