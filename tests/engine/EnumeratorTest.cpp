/*
 * Checks how a hand-written enumerator runs as a routine on a component: when its steps happen,
 * what it waits for and when it is disposed. Steps notes the frame of each MoveNext call, and the
 * shared Flag lets a test hold it at the second step for as long as it likes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Host : public Component {};

struct Flag : YieldInstruction {
    bool set = false;
    bool keepWaiting() const override { return !set; }
};

// Three steps: the first waits a frame, the second for the flag; records the frame of every step.
class Steps : public IEnumerator {
public:
    explicit Steps(std::shared_ptr<Flag> flag) : flag_(std::move(flag)) {}
    bool MoveNext() override {
        frames.push_back(Time::frameCount());
        ++step_;
        // After the second step Current is the flag; after the others it is null, which waits a
        // single frame.
        current_ = step_ == 2 ? flag_ : nullptr;
        // The third call still does its step and then returns false, which ends the routine.
        return step_ < 3;
    }
    std::shared_ptr<YieldInstruction> Current() const override { return current_; }
    void Dispose() override { ++disposed; }

    std::vector<int64_t> frames;
    int disposed = 0;

private:
    std::shared_ptr<Flag> flag_;
    std::shared_ptr<YieldInstruction> current_;
    int step_ = 0;
};

class EnumeratorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &GameObject::Create("host");
        host = &object->AddComponent<Host>();
    }
    GameObject* object = nullptr;
    Host* host = nullptr;
    std::shared_ptr<Flag> flag = std::make_shared<Flag>();
    // Built from the flag, so it has to stay declared after it: members are initialised in order
    // of declaration.
    std::shared_ptr<Steps> steps = std::make_shared<Steps>(flag);
};

TEST_F(EnumeratorTest, StepsRunAtOnceThenAfterEachWaitIsOver) {
    const RoutineHandle handle = host->StartRoutine(Iterate(steps));
    Frames(3);
    // Step one ran inside StartRoutine and step two a frame later; the remaining frames pass
    // without a step.
    ASSERT_EQ(steps->frames.size(), 2u);  // the second step waits for the flag
    const int64_t start = steps->frames[0];
    EXPECT_EQ(steps->frames[1], start + 1);
    flag->set = true;
    Frames(1);
    ASSERT_EQ(steps->frames.size(), 3u);
    EXPECT_TRUE(handle.done());
    // A routine that runs to its end is not disposed; only one cut short is, as the next test
    // shows.
    EXPECT_EQ(steps->disposed, 0);
}

TEST_F(EnumeratorTest, ARoutineStoppedWithItsComponentDisposesTheEnumerator) {
    host->StartRoutine(Iterate(steps));
    Frames(2);
    // The flag is never set, so the routine is still waiting when its object goes; the next frame
    // carries out the destruction.
    Destroy(*object);
    Frames(1);
    EXPECT_EQ(steps->disposed, 1);
    EXPECT_EQ(steps->frames.size(), 2u);
}

}  // namespace
