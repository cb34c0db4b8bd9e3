/*
 * Checks that WorkerPool runs posted jobs on its own threads, and that Executor::Use swaps the
 * executor returned by Executor::Current.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "framework/WorkerPool.h"
#include "support/InlineExecutor.h"

namespace {

TEST(WorkerPoolTest, RunsEveryJobOffThePostingThreadAndFinishesTheQueueBeforeItGoes) {
    std::atomic<int> ran{0};
    std::atomic<bool> onPoster{false};
    const std::thread::id poster = std::this_thread::get_id();
    {
        // Leaving this block destroys the pool, which must finish all queued jobs first. The
        // counters are declared outside because the jobs hold references to them.
        WorkerPool pool(2);
        for (int i = 0; i < 500; ++i) {
            pool.Post([&] {
                if (std::this_thread::get_id() == poster) onPoster = true;
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran.load(), 500);
    EXPECT_FALSE(onPoster.load());
}

TEST(WorkerPoolTest, TheClientRunsOnAPoolUnlessAnotherExecutorTakesItsPlace) {
    EXPECT_NE(dynamic_cast<WorkerPool*>(&Executor::Current()), nullptr);
    auto inline_ = std::make_shared<testing_support::InlineExecutor>();
    Executor::Use(inline_);
    EXPECT_EQ(&Executor::Current(), inline_.get());
    // Null brings the pool back.
    Executor::Use(nullptr);
    EXPECT_NE(dynamic_cast<WorkerPool*>(&Executor::Current()), nullptr);
}

}  // namespace
