/*
 * Checks the life of singletons built on BaseInstance: creation on first use, nesting, clearing
 * and the order in which SingletonRegistry destroys them. Small test classes write to a shared
 * journal when built and destroyed, and the tests compare that journal. Another one holds a timer
 * and a bus handler, to show that a dropped singleton leaves both behind clean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BaseInstance.h"
#include "framework/BroadcastEvent.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"

namespace {

// Built on the first call, so constructors and destructors can write to it whenever they run.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Inner : public BaseInstance<Inner> {
public:
    Inner() { Journal().push_back("Inner built"); }
    ~Inner() { Journal().push_back("Inner gone"); }
    int value = 7;
};

// Uses Inner for the first time inside its own constructor.
class Outer : public BaseInstance<Outer> {
public:
    // Reading the value in the initializer list finishes Inner before the body runs, so its
    // journal entry comes first.
    Outer() : innerValue(Inner::Instance().value) { Journal().push_back("Outer built"); }
    ~Outer() { Journal().push_back("Outer gone"); }
    int innerValue;
};

// Leaves the tick list and the bus in its destructor, as managers do.
class TimerOwner : public BaseInstance<TimerOwner> {
public:
    TimerOwner() : timer(Timer::Create(1, nullptr, Arg(), true)) {
        BroadcastEvent::Register("login_success", {this, &TimerOwner::OnLoginSuccess});
    }
    // The bus handler refers to this object, so it has to leave before the object is gone. The
    // handler built here matches the registered one because it names the same object and member
    // function.
    ~TimerOwner() {
        timer->Destroy();
        BroadcastEvent::Unregister("login_success", {this, &TimerOwner::OnLoginSuccess});
    }
    void OnLoginSuccess(const Args&) {}
    std::shared_ptr<Timer> timer;
};

class SelfUser : public BaseInstance<SelfUser> {
public:
    // Asks for the instance while it is still being built.
    SelfUser() { SelfUser::Instance(); }
};

class BaseInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons go first because their destructors may use the ticker and the bus. The
        // journal is cleared last, since those destructors write to it too.
        SingletonRegistry::ResetAll();
        Ticker::Clear();
        BroadcastEvent::Clear();
        Journal().clear();
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        Ticker::Clear();
        BroadcastEvent::Clear();
    }
};

TEST_F(BaseInstanceTest, CreatesOnceOnFirstUse) {
    EXPECT_FALSE(Inner::HasInstance());
    Inner& first = Inner::Instance();
    // 42 differs from the initial 7, so reading it back shows that the same object is returned.
    first.value = 42;
    EXPECT_EQ(&Inner::Instance(), &first);
    EXPECT_EQ(Inner::Instance().value, 42);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Inner built"});
}

TEST_F(BaseInstanceTest, SingletonFirstUsedInsideAnotherConstructorIsCreatedThere) {
    Outer& outer = Outer::Instance();
    EXPECT_EQ(outer.innerValue, 7);
    EXPECT_TRUE(Inner::HasInstance());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Inner built", "Outer built"}));
}

TEST_F(BaseInstanceTest, ClearMakesTheNextUseBuildAFreshOne) {
    // A changed value, so that the 7 read after clearing can only come from a new object.
    Inner::Instance().value = 1;
    Inner::ClearInstance();
    EXPECT_FALSE(Inner::HasInstance());
    EXPECT_EQ(Inner::Instance().value, 7);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Inner built", "Inner gone", "Inner built"}));
}

TEST_F(BaseInstanceTest, ResetAllDestroysTheLaterCreatedFirst) {
    Outer::Instance();
    // Drops the two construction entries, leaving only the order of destruction to compare.
    Journal().clear();
    SingletonRegistry::ResetAll();
    // Outer was finished last, so it goes first and may still use Inner while it is destroyed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Outer gone", "Inner gone"}));
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
}

TEST_F(BaseInstanceTest, SingletonsLeaveTheTickListAndTheBusWhenDropped) {
    TimerOwner::Instance();
    Ticker::Tick(0);
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 1u);
    SingletonRegistry::ResetAll();
    EXPECT_EQ(BroadcastEvent::HandlerCount("login_success"), 0u);
    Ticker::Tick(0);
    EXPECT_EQ(Ticker::LiveCount(), 0u);
}

TEST_F(BaseInstanceTest, UseInsideItsOwnConstructorIsAProgrammingError) {
    EXPECT_THROW(SelfUser::Instance(), std::logic_error);
    // The failed construction leaves no half-built instance registered.
    EXPECT_FALSE(SelfUser::HasInstance());
}

}  // namespace
