/*
 * Checks a state machine whose states are objects with enter, process and exit operations, given
 * as callbacks or by overriding. The machine finds states by name, passes time to the current one
 * through Update, and hands the argument of SetState to its callbacks. The fixture's two states
 * write every callback into one list, so the tests can compare the exact order of calls. Later
 * tests cover disposing, replacing callbacks from inside a callback, and refused names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/States.h"

namespace {

class StatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.AddState("a", Recording("a"));
        machine.AddState("b", Recording("b"));
    }

    // The entries read like "a process 16 1": name, operation, milliseconds where there are some,
    // then the argument. The callbacks hold a pointer to the fixture, which owns both the machine
    // and the list.
    std::shared_ptr<States> Recording(const std::string& name) {
        return States::CreateState(
            [this, name](const Arg& d) { calls.push_back(name + " enter " + d.ToString()); },
            [this, name](uint32_t ms, const Arg& d) {
                calls.push_back(name + " process " + std::to_string(ms) + " " + d.ToString());
            },
            [this, name](const Arg& d) { calls.push_back(name + " exit " + d.ToString()); });
    }

    States machine;
    std::vector<std::string> calls;
};

TEST_F(StatesTest, SwitchingExitsTheOldStateBeforeEnteringTheNew) {
    machine.Update(16);
    EXPECT_TRUE(calls.empty()) << "no state yet";
    machine.SetState("a", 1);
    machine.Update(16);
    machine.SetState("b", 2);
    machine.Update(20);
    // A state keeps the argument it was entered with: "a exit 1" still shows 1 although the switch
    // to b brought 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a enter 1", "a process 16 1", "a exit 1", "b enter 2",
                                               "b process 20 2"}));
    ASSERT_NE(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentState()->Name(), "b");
}

TEST_F(StatesTest, SettingTheCurrentStateAgainReentersWithoutExit) {
    machine.SetState("a", 1);
    // Entering again replaces the argument, so the second entry shows 2.
    machine.SetState("a", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a enter 1", "a enter 2"}));
}

TEST_F(StatesTest, ExitedStateIsNotProcessedNorExitedAgainBySetState) {
    machine.SetState("a", 1);
    machine.ExitCurrentState();
    machine.Update(16);
    // An exited state is still the current one; only its exit flag keeps Update from processing
    // it.
    EXPECT_TRUE(machine.CurrentState()->IsExit());
    // a has already been exited, so this switch goes straight to entering b.
    machine.SetState("b", 2);
    machine.ExitCurrentState();
    // The exit flag guards SetState and Update but not this call: the exit callback of b runs a
    // second time.
    machine.ExitCurrentState();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a enter 1", "a exit 1", "b enter 2", "b exit 2", "b exit 2"}));
}

TEST_F(StatesTest, UnknownOrEmptyNamesChangeNothing) {
    machine.SetState("a", 1);
    machine.SetState("missing", 9);
    machine.SetState("", 9);
    // The state a is still running with its first argument; the 9 from the refused calls has not
    // reached it.
    machine.Update(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a enter 1", "a process 5 1"}));
}

TEST_F(StatesTest, DisposeDropsStatesAndForgetsTheCurrentOne) {
    machine.SetState("a", 1);
    machine.Dispose();
    machine.Update(16);
    // The name b went with the other states, so this is an unknown name now and enters nothing.
    machine.SetState("b", 2);
    EXPECT_EQ(calls, std::vector<std::string>{"a enter 1"}) << "no exit callbacks, nothing after Dispose";
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(StatesTest, CallbacksMayDisposeOrReplaceTheirOwnMachine) {
    // The callback belongs to the state that Dispose() drops, so the state has to stay alive until
    // the call returns.
    machine.AddState("self", States::CreateState(
                                 nullptr, [this](uint32_t, const Arg&) { machine.Dispose(); }, nullptr));
    machine.SetState("self");
    machine.Update(1);  // disposes the machine, and the running state with it
    machine.Update(1);
    EXPECT_EQ(machine.CurrentState(), nullptr);

    States other;
    auto swapping = States::CreateState(nullptr, nullptr, nullptr);
    int replaced = 0;
    // The callback replaces itself while it runs. The first update runs this outer function and
    // leaves the counter at 0; the second runs the inner one and makes it 1.
    swapping->Agent(
        nullptr,
        [&](uint32_t, const Arg&) {
            swapping->Agent(
                nullptr, [&](uint32_t, const Arg&) { ++replaced; }, nullptr);
        },
        nullptr);
    other.AddState("s", swapping);
    other.SetState("s");
    other.Update(1);
    other.Update(1);
    EXPECT_EQ(replaced, 1) << "the replacement runs from the next update";
}

TEST_F(StatesTest, DuplicateNamesAndLeafMachinesAreReported) {
    engine::Log::Capture log;
    machine.AddState("a", Recording("again"));
    // A machine built from Args is a leaf and takes no states. Together with the repeated name
    // above, this gives the two errors counted below.
    States leaf{Args{}};
    leaf.AddState("x", Recording("x"));
    leaf.SetState("x");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    machine.SetState("a", 0);
    EXPECT_EQ(calls, std::vector<std::string>{"a enter 0"}) << "the first state keeps the name";
}

// A state given by overriding the virtual operations instead of callbacks.
class CountingState : public States {
public:
    void Enter() override {
        // Keeps what the base does on entry and adds the count; Process below replaces the base
        // version completely.
        States::Enter();
        ++entered;
    }
    void Process(uint32_t deltaTime) override { total += deltaTime; }
    int entered = 0;
    uint32_t total = 0;
};

TEST_F(StatesTest, DerivedStatesOverrideTheOperations) {
    // The typed form returns a pointer to CountingState, so the test can read the counters that
    // the machine does not know of.
    auto counting = States::CreateState<CountingState>();
    machine.AddState("c", counting);
    machine.SetState("c");
    machine.Update(10);
    machine.Update(6);
    EXPECT_EQ(counting->entered, 1);
    EXPECT_EQ(counting->total, 16u);
}

}  // namespace
