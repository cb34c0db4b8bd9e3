/*
 * Runs coroutines on a component and checks in which frame each step resumes, how waits nest and
 * what stops them. A routine starts inside StartRoutine and later resumes as the tests advance
 * frames; its steps write frame numbers into `frames` or letters into a string, which the test
 * then compares. The scheduler's count shows whether finished or stopped routines have really been
 * let go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Host : public Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hostObject = &GameObject::Create("host");
        hostComponent = &hostObject->AddComponent<Host>();
    }
    Host& host() { return *hostComponent; }
    GameObject* hostObject = nullptr;
    Host* hostComponent = nullptr;
    std::vector<int64_t> frames;  // frame numbers at which steps ran
};

// Records one frame later than it is started, so a parent awaiting it cannot go on in the frame in
// which it began.
Routine Child(std::vector<int64_t>& frames) {
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
}
}  // namespace

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    // The vector is a parameter and not a capture because a lambda's captures live in the lambda
    // object, while parameters are kept in the coroutine's own frame.
    auto body = [](std::vector<int64_t>& f) -> Routine {
        f.push_back(Time::frameCount());
        co_await NextFrame{};
        f.push_back(Time::frameCount());
        co_await NextFrame{};
        f.push_back(Time::frameCount());
    };
    auto handle = host().StartRoutine(body(frames));
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));
    Frames(3);
    // The 0 was written before any frame ran. The routine ends in frame 2, so the third frame adds
    // nothing.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameThatReachesItOnScaledTime) {
    auto body = [](std::vector<int64_t>& f) -> Routine {
        co_await WaitSeconds{0.05f};
        f.push_back(Time::frameCount());
    };
    host().StartRoutine(body(frames));
    Frames(2, 0.02f);  // t = 0.04
    EXPECT_TRUE(frames.empty());
    Frames(1, 0.02f);  // t = 0.06
    EXPECT_EQ(frames, (std::vector<int64_t>{3}));

    frames.clear();
    Time::setTimeScale(0.0f);
    host().StartRoutine(body(frames));
    Frames(10, 0.02f);
    EXPECT_TRUE(frames.empty()) << "paused time never reaches the target";
    Time::setTimeScale(1.0f);
    // Three frames of 0.02 add 0.06 of scaled time, enough for the 0.05 wait; the ten paused
    // frames added none.
    Frames(3, 0.02f);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilEndOfFrameAndNestedRoutines) {
    bool open = false;
    auto body = [](std::vector<int64_t>& f, bool& gate) -> Routine {
        co_await WaitUntil{[&gate] { return gate; }};
        f.push_back(Time::frameCount());
        co_await Child(f);
        // The sign, and the 100 added below, mark which step wrote the number: frame 4 gives 4
        // from the child, -4 from the parent and 104 at the end of the frame.
        f.push_back(-Time::frameCount());
        co_await EndOfFrame{};
        f.push_back(100 + Time::frameCount());
    };
    host().StartRoutine(body(frames, open));
    Frames(2);
    EXPECT_TRUE(frames.empty());
    open = true;
    Frames(1);  // frame 3: gate seen, child starts
    Frames(1);  // frame 4: child resumes, parent continues, then end of frame 4
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, -4, 104}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectOrWhenItGoesInactive) {
    auto forever = [](std::vector<int64_t>& f) -> Routine {
        for (;;) {
            f.push_back(Time::frameCount());
            co_await NextFrame{};
        }
    };
    host().StartRoutine(forever(frames));
    Frames(2);
    host().gameObject().SetActive(false);
    Frames(2);
    // One entry from the start and one from each of two frames; the frames after deactivation add
    // nothing.
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    // Reactivating does not bring the old routine back, so a new one is started. It adds one entry
    // at once and one in the frame its object dies, making five.
    host().gameObject().SetActive(true);
    host().StartRoutine(forever(frames));
    Destroy(host().gameObject());
    Frames(2);
    EXPECT_EQ(frames.size(), 5u) << "the routine runs out the frame its object dies in";
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

namespace {
Routine WaitForFlag(std::shared_ptr<bool> f, std::vector<int64_t>& out) {
    // The predicate holds its own share of the flag, besides the one held by the parameter. All of
    // them must be released with the routine for the count to fall back to 1.
    auto pred = [f] { return *f; };
    co_await WaitUntil{pred};
    out.push_back(Time::frameCount());
}
}  // namespace

TEST_F(RoutineTest, WaitUntilPredicateMayOwnWhatItReads) {
    auto flag = std::make_shared<bool>(false);
    host().StartRoutine(WaitForFlag(flag, frames));
    Frames(2);
    *flag = true;
    Frames(1);
    EXPECT_EQ(frames, (std::vector<int64_t>{3}));
    EXPECT_EQ(flag.use_count(), 1) << "the routine let go of its copy";
}

namespace {
Routine Ticking(char name, std::string& log) {
    for (;;) {
        co_await NextFrame{};
        log += name;
    }
}

// Runs `onDrop` when the routine holding it is dropped.
struct DropAction {
    std::function<void()> onDrop;
    ~DropAction() { onDrop(); }
};

Routine TickingWithDropAction(char name, std::string& log, std::function<void()> onDrop) {
    // A local of the coroutine, so it is destroyed with the coroutine's frame even though the loop
    // never ends. The function must not be empty, since the destructor calls it unchecked.
    DropAction guard{std::move(onDrop)};
    for (;;) {
        co_await NextFrame{};
        log += name;
    }
}
}  // namespace

TEST_F(RoutineTest, ARoutineDroppedWhileSweptMayStopAndStartOthersAndTheRestKeepTheirOrder) {
    std::string log;
    host().StartRoutine(Ticking('a', log));
    RoutineHandle c;
    // `c` is captured by reference because it is assigned only after b has started; the action
    // reads it later, when b is dropped.
    const RoutineHandle b = host().StartRoutine(TickingWithDropAction('b', log, [&] {
        host().StopRoutine(c);
        host().StartRoutine(Ticking('d', log));
    }));
    c = host().StartRoutine(Ticking('c', log));
    host().StartRoutine(Ticking('e', log));
    Frames(1);
    host().StopRoutine(b);
    Frames(1);
    // Frame one logs "abce". In frame two b is stopped and its drop action stops c and starts d,
    // so a and e keep their order and d comes last.
    EXPECT_EQ(log,
              "abce"
              "aed");
    EXPECT_TRUE(c.done());
    EXPECT_EQ(RoutineScheduler::Count(), 3u);
}
