/*
 * Tests a queue that spreads calls over frames, running one per frame unless a delay holds it, and
 * two cursors that walk a list in opposite directions without end. The queue tests append a name
 * to a shared list from each call, so order and timing can be read from that list after stepping
 * frames. They also check that queue items return to their pools however the queue is emptied: by
 * running, clearing or disposal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BalancedExecute.h"
#include "framework/InvertedInterator.h"
#include "framework/PositiveInterator.h"
#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolTest.h"

namespace {

class BalancedExecuteTest : public pool_test::PoolTest {
protected:
    std::vector<std::string> ran;
    int completes = 0;
};

}  // namespace

TEST_F(BalancedExecuteTest, CallsRunOnePerFrameEndInOrderThenCompleteOnce) {
    BalancedExecute& execute = BalancedExecute::execute();
    execute.CompleteEvent.AddListener([this] { ++completes; });
    // The lambda copies the pointer, and the string literals outlive the loop, so the calls can
    // run frames later.
    for (const char* name : {"a", "b", "c"})
        BalancedExecute::AddDelegateStatic([this, name] { ran.push_back(name); });
    EXPECT_TRUE(execute.isBegin());
    EXPECT_EQ(execute.Count(), 3);
    for (size_t frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(ran.size(), frame);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    // Spare frames, so that a completion raised more than once would be counted.
    Frames(2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(execute.isBegin());
    EXPECT_EQ(PoolManager::activePoolInfoCount(), 0u) << "every item went back to its pool";

    BalancedExecute::AddDelegateStatic([this] { ran.push_back("d"); });
    Frames(3);
    EXPECT_EQ(completes, 1) << "the completion handlers were cleared";
}

TEST_F(BalancedExecuteTest, AWaitingCallHoldsTheQueueAndArgumentsArrive) {
    BalancedExecute& execute = BalancedExecute::CreateBalancedExecute("worker");
    // The delay belongs to this item, yet it also holds back the item queued behind it.
    execute.AddDelegate([this] { ran.push_back("late"); }, 2.0f);
    execute.AddDelegate([this](const Args& args) { ran.push_back(args[0].GetString()); },
                        Args{std::string("next")});
    // Seven steps of 0.25 make 1.75, just short of the delay of 2. The eighth reaches 2.0 exactly,
    // as these values have no rounding error.
    Frames(7, 0.25f);
    EXPECT_TRUE(ran.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(ran, (std::vector<std::string>{"late", "next"}))
        << "the next call ends the frame the wait ended in";
}

TEST_F(BalancedExecuteTest, ClearStopAndDisposeReturnTheItems) {
    BalancedExecute& execute = BalancedExecute::execute();
    for (int i = 0; i < 3; ++i) execute.AddDelegate([this] { ran.push_back("x"); });
    // Stopped before any frame has run, so all three items are still queued.
    execute.Stop();
    Frames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(execute.Count(), 3) << "stopping keeps the queue";
    execute.Clear();
    EXPECT_EQ(execute.Count(), 0);
    EXPECT_EQ(PoolManager::activePoolInfoCount(), 0u);

    // A call that clears the queue under itself.
    execute.AddDelegate([&] {
        ran.push_back("clears");
        execute.Clear();
    });
    execute.AddDelegate([this] { ran.push_back("dropped"); });
    Frames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"clears"});

    execute.AddDelegate([this] { ran.push_back("never"); });
    // The queued call must not run any more, and its item still goes back to the pool. The
    // reference is not used after this, and the next call goes through the static function.
    execute.Dispose();
    Frames(2);
    EXPECT_EQ(ran, std::vector<std::string>{"clears"});
    EXPECT_EQ(PoolManager::activePoolInfoCount(), 0u);
    BalancedExecute::AddDelegateStatic([this] { ran.push_back("new"); });
    Frames(1);
    EXPECT_EQ(ran.back(), "new") << "a new shared instance replaces the destroyed one";
}

TEST(Interators, BothCursorsWrapAroundAndGiveNullWithoutItems) {
    const IInterator::List two = {Arg(std::string("first")), Arg(std::string("second"))};
    const IInterator::List none;
    PositiveInterator forward;
    InvertedInterator backward;
    forward.Init(&two);
    backward.Init(&two);
    std::vector<std::string> f;
    std::vector<std::string> b;
    // Three reads of two items force one wrap. Each GetObject also moves the cursor on; the
    // backward one starts at the last item.
    for (int i = 0; i < 3; ++i) {
        f.push_back(forward.GetObject().GetString());
        b.push_back(backward.GetObject().GetString());
    }
    EXPECT_EQ(f, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(b, (std::vector<std::string>{"second", "first", "second"}));
    EXPECT_EQ(forward.Count(), 2);

    for (IInterator* cursor : std::vector<IInterator*>{&forward, &backward}) {
        // Init on a used cursor replaces the list it walked before. An empty list and a null list
        // both count as having no items.
        cursor->Init(&none);
        EXPECT_FALSE(cursor->Available());
        EXPECT_TRUE(cursor->IsDone());
        EXPECT_TRUE(cursor->GetObject().IsNull());
        cursor->Init(nullptr);
        EXPECT_EQ(cursor->Count(), 0);
        EXPECT_TRUE(cursor->GetObject().IsNull());
    }
}
