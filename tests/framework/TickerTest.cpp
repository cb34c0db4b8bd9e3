/*
 * Checks the global tick list: who is ticked, in what order, and when objects join, leave and are
 * freed. Add and Remove only queue a change, and the next Tick applies it before it walks the
 * list. The list shares ownership of its tickers, so an object without other owners lives until
 * its removal is applied. The probes write their ticks and their destruction into one shared list,
 * which the tests compare. That list and Ticker are global, so the fixture clears both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Ticker.h"

namespace {

// Lives outside the fixture, so that a probe's destructor can still write to it when the tick list
// lets go of the probe.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public ITick {
public:
    explicit Probe(std::string name, std::function<void()> onTick = nullptr)
        : name(std::move(name)), onTick(std::move(onTick)) {}
    ~Probe() override {
        alive = false;
        Calls().push_back(name + " freed");
    }
    void OnTick(uint32_t deltaTime) override {
        EXPECT_TRUE(alive) << name << " ticked after it was freed";
        // Written before the hook runs, so a hook that throws or removes the probe still leaves
        // its entry.
        Calls().push_back(name + ":" + std::to_string(deltaTime));
        if (onTick) onTick();
    }
    std::string name;
    std::function<void()> onTick;
    bool alive = true;
};

class TickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ticker goes first: freeing probes left in it adds "freed" entries, which the next line
        // then removes.
        Ticker::Clear();
        Calls().clear();
    }
    void TearDown() override { Ticker::Clear(); }
};

TEST_F(TickerTest, AddedTickersRunInAddOrderFromTheNextTick) {
    auto a = std::make_shared<Probe>("a");
    auto b = std::make_shared<Probe>("b");
    Ticker::Add(b);
    Ticker::Add(a);
    Ticker::Add(b);  // once only
    // Both are still waiting in the queue; LiveCount counts only tickers that have joined the
    // list.
    EXPECT_EQ(Ticker::LiveCount(), 0u);
    Ticker::Tick(16);
    Ticker::Tick(0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:16", "a:16", "b:0", "a:0"}));
    // A null pointer is ignored.
    Ticker::Add(nullptr);
    EXPECT_EQ(Ticker::LiveCount(), 2u);
}

// Between two ticks the later of Add and Remove decides.
TEST_F(TickerTest, TheLaterOfAddAndRemoveWins) {
    struct Case {
        const char* name;
        bool liveBefore;
        std::vector<char> calls;  // 'a' Add, 'r' Remove
        bool liveAfter;
    };
    const std::vector<Case> cases = {
        {"remove then add a live one", true, {'r', 'a'}, true},
        {"add then remove a new one", false, {'a', 'r'}, false},
        {"remove a live one", true, {'r'}, false},
        {"remove twice then add", true, {'r', 'r', 'a'}, true},
        {"add, remove, add a new one", false, {'a', 'r', 'a'}, true},
        {"remove one never added", false, {'r'}, false},
    };
    for (const Case& c : cases) {
        Ticker::Clear();
        Calls().clear();
        auto probe = std::make_shared<Probe>("p");
        if (c.liveBefore) {
            Ticker::Add(probe);
            // One tick makes the queued add take effect, so the case starts with a live ticker.
            Ticker::Tick(1);
        }
        for (char op : c.calls) {
            if (op == 'a')
                Ticker::Add(probe);
            else
                Ticker::Remove(probe.get());
        }
        // Drops the entry of the joining tick, so that only the tick below is counted.
        Calls().clear();
        Ticker::Tick(2);
        EXPECT_EQ(Ticker::IsLive(probe.get()), c.liveAfter) << c.name;
        // A size of exactly 1 also shows that repeated adds do not make it run twice. The local
        // pointer keeps the probe alive, so no "freed" entry can disturb the count.
        EXPECT_EQ(Calls().size(), c.liveAfter ? 1u : 0u) << c.name;
    }
}

TEST_F(TickerTest, ChangesMadeDuringATickApplyFromTheNextOne) {
    auto late = std::make_shared<Probe>("late");
    std::shared_ptr<Probe> second;
    // second is captured by reference because it is created later; it is set by the time the hook
    // runs.
    auto first = std::make_shared<Probe>("first", [&] {
        Ticker::Add(late);
        Ticker::Remove(second.get());
    });
    second = std::make_shared<Probe>("second");
    Ticker::Add(first);
    Ticker::Add(second);
    Ticker::Tick(5);
    // second was removed by first during the walk but still runs in it; late waits for the next tick.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first:5", "second:5"}));
    Calls().clear();
    // Without this the hook would add and remove again on the next tick.
    first->onTick = nullptr;
    Ticker::Tick(6);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first:6", "late:6"}));
}

TEST_F(TickerTest, HoldsTickersUntilTheyLeaveAndFreesThemOutsideTheWalk) {
    std::weak_ptr<Probe> watch;
    {
        auto self = std::make_shared<Probe>("self");
        Probe* raw = self.get();
        // Captures a raw pointer. A shared one would make the probe own itself, and it would not
        // be freed when the list lets go.
        self->onTick = [raw] { Ticker::Remove(raw); };
        watch = self;
        Ticker::Add(self);
    }
    // Only the tick list owns it now.
    EXPECT_FALSE(watch.expired());
    Ticker::Tick(1);
    EXPECT_FALSE(watch.expired()) << "removed during its own tick: kept until the next tick";
    // Applies the waiting removal before the walk, which is why there is no "self:2" in the list
    // below.
    Ticker::Tick(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"self:1", "self freed"}));
}

TEST_F(TickerTest, CancellingAQueuedAddFromOutsideDoesNotFreeTheCaller) {
    std::weak_ptr<Probe> watch;
    Probe* raw = nullptr;
    {
        auto probe = std::make_shared<Probe>("p");
        raw = probe.get();
        watch = probe;
        Ticker::Add(probe);
    }
    // At this point the queue is the probe's only owner, so the cancelled add has to keep it until
    // the next tick.
    Ticker::Remove(raw);
    EXPECT_FALSE(watch.expired()) << "freed inside Remove, under a caller that may be the ticker itself";
    Ticker::Tick(1);
    EXPECT_TRUE(watch.expired());
    // It is freed without having been ticked.
    EXPECT_EQ(Calls(), std::vector<std::string>{"p freed"});
}

TEST_F(TickerTest, AThrowingTickerEndsThatTickOnly) {
    bool fail = true;
    auto bad = std::make_shared<Probe>("bad", [&] {
        if (fail) throw std::runtime_error("boom");
    });
    auto after = std::make_shared<Probe>("after");
    Ticker::Add(bad);
    Ticker::Add(after);
    // The exception leaves Tick, so "after" gets no entry for this tick.
    EXPECT_THROW(Ticker::Tick(1), std::runtime_error);
    fail = false;
    // A full walk from the start shows that the failed tick left nothing behind that would block
    // the next one.
    Ticker::Tick(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"bad:1", "bad:2", "after:2"}));
}

TEST_F(TickerTest, NestedTickIsRefused) {
    engine::Log::Capture log;
    // The inner call is logged as an error and returns without a walk; otherwise there would be an
    // "n:99" entry.
    auto nested = std::make_shared<Probe>("n", [] { Ticker::Tick(99); });
    Ticker::Add(nested);
    Ticker::Tick(1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"n:1"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
