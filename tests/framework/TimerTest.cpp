/*
 * Checks timers that run on the tick list and count milliseconds or frames. Start puts a timer on
 * the list, a tick adds to its count, and the action runs once the count is past the delay. The
 * surplus stays for the next round until Reset clears it. Delay timers are one-shots held by
 * static state, with a shared timer that cleans them up. The fixture therefore clears the tick
 * list and the delay timers around each test, and most tests watch a list of firings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/Ticker.h"
#include "framework/Timer.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ticker::Clear();
        Timer::ResetDelayTimer();
    }
    void TearDown() override {
        Timer::ResetDelayTimer();
        Ticker::Clear();
    }

    // Each firing adds the 5 given here to the list, so the list's size is the number of firings
    // and its content shows that the argument arrived.
    std::shared_ptr<Timer> Make(int delay, bool loop, bool useFrame) {
        return Timer::Create(
            delay, [this](const Arg& data) { fired.push_back(data.GetInt()); }, Arg(5), loop, useFrame);
    }
    // Ticks until the first firing; returns the tick number it came on (0 when none within `limit`).
    int TicksUntilFire(uint32_t ms, int limit) {
        const size_t before = fired.size();
        for (int i = 1; i <= limit; ++i) {
            // A started timer joins and counts within the same tick, so its first tick is number
            // 1.
            Ticker::Tick(ms);
            if (fired.size() > before) return i;
        }
        return 0;
    }

    std::vector<int> fired;
};

TEST_F(TimerTest, SecondsTimerFiresOnceStrictlyPastItsDelay) {
    auto timer = Make(1, false, false);
    timer->Start();
    // 62 x 16 = 992, 63 x 16 = 1008 > 1000.
    EXPECT_EQ(TicksUntilFire(16, 100), 63);
    EXPECT_EQ(fired, std::vector<int>{5});
    EXPECT_FALSE(timer->isRunning()) << "a one-shot stops when it fires";

    auto exact = Make(1, false, false);
    exact->Start();
    Ticker::Tick(0);  // joins the list on this tick
    // Ten ticks of 100 make exactly 1000, and the count has to be greater than the delay; the 1 ms
    // below decides it.
    for (int i = 0; i < 10; ++i) Ticker::Tick(100);
    EXPECT_TRUE(exact->isRunning()) << "exactly 1000 ms has not fired yet";
    Ticker::Tick(1);
    EXPECT_FALSE(exact->isRunning());
}

TEST_F(TimerTest, ZeroDelaySecondsTimerNeedsTimeToPass) {
    auto timer = Make(0, true, false);
    timer->Start();
    // A count of 0 is not past a delay of 0, so a tick without time does not fire.
    Ticker::Tick(0);
    EXPECT_TRUE(fired.empty());
    Ticker::Tick(1);
    Ticker::Tick(1);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, FrameTimerFiresOnEveryDelayPlusOneTick) {
    struct Case {
        int delay;
        std::vector<bool> firings;  // per tick
    };
    // Frame timers count ticks and ignore the 16 ms. With delay 3 the fourth tick is the first one
    // past 3, and the count then starts again, which gives ticks 4 and 8.
    const std::vector<Case> cases = {
        {0, {true, true, true, true}},
        {1, {false, true, false, true}},
        {3, {false, false, false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Takes the looping timer of the previous case off the list; it would go on adding to the
        // firings otherwise.
        Ticker::Clear();
        fired.clear();
        auto timer = Make(c.delay, true, true);
        timer->Start();
        for (size_t i = 0; i < c.firings.size(); ++i) {
            const size_t before = fired.size();
            Ticker::Tick(16);
            EXPECT_EQ(fired.size() > before, c.firings[i]) << "delay " << c.delay << " tick " << i + 1;
        }
    }
}

TEST_F(TimerTest, StopKeepsTheCountAndResetClearsIt) {
    auto timer = Make(1, true, false);
    timer->Start();
    for (int i = 0; i < 6; ++i) Ticker::Tick(100);  // 600 ms
    timer->Stop();
    for (int i = 0; i < 20; ++i) Ticker::Tick(100);  // ignored
    timer->Start();
    // The fourth tick only reaches 1000 exactly, so the fifth fires.
    EXPECT_EQ(TicksUntilFire(100, 20), 5) << "600 + 500 > 1000";

    // The firing at 1100 left a surplus of 100. With it the next one would come after 10 ticks;
    // the 11 expected below proves that Reset cleared it.
    timer->Reset(1);
    EXPECT_FALSE(timer->isRunning());
    Ticker::Tick(5000);
    EXPECT_EQ(fired.size(), 1u);
    timer->Start();
    EXPECT_EQ(TicksUntilFire(100, 20), 11) << "counting again from zero";
}

TEST_F(TimerTest, SurplusCarriesOverToTheNextFiring) {
    auto oneShot = Make(1, false, false);
    oneShot->Start();
    EXPECT_EQ(TicksUntilFire(450, 10), 3);  // 1350: 350 left over
    // Starting a finished one-shot again does not clear its count, so it goes on from 350.
    oneShot->Start();
    EXPECT_EQ(TicksUntilFire(450, 10), 2) << "350 + 900 is past 1000; without the surplus it takes 3";

    // A long frame fires once, then catches up one firing per tick.
    auto looping = Make(1, true, false);
    looping->Start();
    Ticker::Tick(0);
    fired.clear();
    Ticker::Tick(3500);
    EXPECT_EQ(fired.size(), 1u);
    Ticker::Tick(0);
    Ticker::Tick(0);
    Ticker::Tick(0);
    // The third empty tick adds no firing, because 500 is not past 1000.
    EXPECT_EQ(fired.size(), 3u) << "2500 left, then 1500, then 500";
}

TEST_F(TimerTest, DestroyedTimerNeverTicksAndLeavesTheList) {
    auto sameFrame = Make(0, true, true);
    sameFrame->Start();
    // The timer is destroyed while its add is still queued, so it must not run on the coming tick.
    sameFrame->Destroy();
    Ticker::Tick(16);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(Ticker::IsLive(sameFrame.get()));

    auto live = Make(0, true, true);
    live->Start();
    Ticker::Tick(16);
    EXPECT_EQ(fired.size(), 1u);
    // Destroy stops the timer, sets its delay to 0 and empties its action; the object itself lives
    // on through the local pointer.
    live->Destroy();
    EXPECT_FALSE(live->isRunning());
    EXPECT_EQ(live->delay, 0);
    EXPECT_FALSE(live->action);
    live->Start();  // never runs again: the action is gone and it leaves the list
    Ticker::Tick(16);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(Ticker::IsLive(live.get()));
}

TEST_F(TimerTest, CallbackMayDestroyOrRestartItsOwnTimer) {
    std::weak_ptr<Timer> watch;
    int calls = 0;
    {
        auto timer = Timer::Create(
            0,
            [&calls, &watch](const Arg&) {
                ++calls;
                // The action reaches its timer through a weak pointer; a shared one would keep the
                // timer alive through itself. Once the block ends, the tick list is the only
                // lasting owner.
                watch.lock()->Destroy();
            },
            Arg(), true, true);
        watch = timer;
        timer->Start();
    }
    Ticker::Tick(1);
    // The first tick fires and destroys the timer, and this one takes it off the list, which frees
    // it.
    Ticker::Tick(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired()) << "dropped by the tick list after it was destroyed";

    int restarts = 0;
    auto restarting = Timer::Create(
        0, [&restarts](const Arg&) { ++restarts; }, Arg(), false, true);
    // Set after creation because the action needs the timer's own address, which does not exist
    // before Create returns.
    restarting->action = [&restarts, raw = restarting.get()](const Arg&) {
        ++restarts;
        // The one-shot is stopped before its action is called, so this Start is not undone when
        // the action returns.
        raw->Start();  // a one-shot that starts itself again keeps firing
    };
    restarting->Start();
    for (int i = 0; i < 3; ++i) Ticker::Tick(1);
    EXPECT_EQ(restarts, 3);
    EXPECT_TRUE(restarting->action) << "the running action is put back after the call";
}

TEST_F(TimerTest, DelayTimersFireOnceAndAreCleanedOnePerSecond) {
    std::vector<int> order;
    // The last argument tells the three timers apart in the order list; the first is the delay in
    // seconds.
    Timer::createDelayTimer(
        1, [&order](const Arg& d) { order.push_back(d.GetInt()); }, 1);
    Timer::createDelayTimer(
        1, [&order](const Arg& d) { order.push_back(d.GetInt()); }, 2);
    Timer::createDelayTimer(
        5, [&order](const Arg& d) { order.push_back(d.GetInt()); }, 3);
    EXPECT_EQ(Ticker::LiveCount(), 0u);
    Ticker::Tick(0);
    EXPECT_EQ(Ticker::LiveCount(), 4u) << "three one-shots and the clean-up timer";
    for (int i = 0; i < 11; ++i) Ticker::Tick(100);  // 1100 ms: both short ones fire, then the clean-up runs
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The clean-up only queues a removal, so one more tick is needed before LiveCount shows it.
    Ticker::Tick(0);
    EXPECT_EQ(Ticker::LiveCount(), 3u) << "one finished timer goes per clean-up";
    // The clean-up timer carried 100 ms over, so these 1000 ms take it past its second again and
    // the other finished timer goes.
    for (int i = 0; i < 10; ++i) Ticker::Tick(100);
    Ticker::Tick(0);
    EXPECT_EQ(Ticker::LiveCount(), 2u);
    // Brings the total to 6100 ms: the five-second timer fires at 5100, and there is still a full
    // clean-up round to remove it.
    for (int i = 0; i < 40; ++i) Ticker::Tick(100);
    Ticker::Tick(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ticker::LiveCount(), 1u) << "the clean-up timer runs on, also with nothing to clean";
}

}  // namespace
