/*
 * Pins down what happens when a listener changes the list that is calling it. A dispatch case
 * sends change 0 and then change 1 through the same listeners and uses the change as an index into
 * heard, so the first string shows the effect on the running dispatch and the second the list it
 * leaves behind. A removed listener that has not been reached is skipped at once, while an added
 * one waits for the next change. Two more tests cover destroying the handler from inside a call
 * and copying it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ChangeHandler.h"

namespace {

// Three listeners a, b, c subscribed in that order; the one named `actor` does `act` the first time it hears.
// `first` and `second` are who heard the first and the second change.
struct DispatchCase {
    // Also used as the test name's suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    char actor;
    std::function<void(ChangeHandler<int>&, std::vector<int>& tokens, std::vector<std::string>& heard)> act;
    std::string first;
    std::string second;
};

class ChangeHandlerDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(ChangeHandlerDispatch, ChangesDuringADispatchReachTheRightListenersInOrder) {
    const DispatchCase& c = GetParam();
    ChangeHandler<int> handler;
    std::vector<int> tokens;
    std::vector<std::string> heard(2);
    bool acted = false;
    for (const char name : std::string("abc")) {
        // name is captured by value because the loop variable is gone by the time the listener is
        // called.
        tokens.push_back(handler.Add([&, name](int change) {
            heard[static_cast<size_t>(change)] += name;
            if (name != c.actor || change != 0 || acted) return;
            // Set before act runs: when b dispatches 0 again, the inner pass reaches b a second
            // time and would otherwise recurse without end.
            acted = true;
            c.act(handler, tokens, heard);
        }));
    }
    handler(0);
    handler(1);
    EXPECT_EQ(heard[0], c.first);
    EXPECT_EQ(heard[1], c.second);
}

// Tokens are indexed in subscription order, so t[0] is a and t[1] is b. In the last row the outer
// pass calls a and b, the inner one a, b and c, and the outer one ends with c, which gives ababcc.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeHandlerDispatch,
    testing::Values(
        DispatchCase{"NothingChanges", 'b', [](auto&, auto&, auto&) {}, "abc", "abc"},
        DispatchCase{"ARemovesItself", 'a', [](auto& h, auto& t, auto&) { h.Remove(t[0]); }, "abc", "bc"},
        DispatchCase{"BRemovesItself", 'b', [](auto& h, auto& t, auto&) { h.Remove(t[1]); }, "abc", "ac"},
        DispatchCase{"ARemovesTheOneAfterIt", 'a', [](auto& h, auto& t, auto&) { h.Remove(t[1]); }, "ac",
                     "ac"},
        DispatchCase{"CRemovesTheOneBeforeIt", 'c', [](auto& h, auto& t, auto&) { h.Remove(t[0]); }, "abc",
                     "bc"},
        DispatchCase{"BClearsTheList", 'b', [](auto& h, auto&, auto&) { h.Clear(); }, "ab", ""},
        DispatchCase{"BAddsAListenerWhoHearsTheNextChange", 'b',
                     [](auto& h, auto&, auto& heard) {
                         h.Add([&heard](int change) { heard[static_cast<size_t>(change)] += 'd'; });
                     },
                     "abc", "abcd"},
        DispatchCase{"BRemovesItselfAndAddsAnother", 'b',
                     [](auto& h, auto& t, auto& heard) {
                         h.Remove(t[1]);
                         h.Add([&heard](int change) { heard[static_cast<size_t>(change)] += 'd'; });
                     },
                     "abc", "acd"},
        // The inner dispatch walks the list as it stands; the outer one goes on after it.
        DispatchCase{"BDispatchesAgainInside", 'b', [](auto& h, auto&, auto&) { h(0); }, "ababcc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeHandlerTest, AListenerMayDestroyTheHandlerThatCallsIt) {
    auto handler = std::make_unique<ChangeHandler<int>>();
    std::string heard;
    handler->Add([&](int) { heard += 'a'; });
    handler->Add([&](int) {
        heard += 'b';
        // Frees the list while its own dispatch is still running. The dispatch has to notice this
        // and stop, so c is not called.
        handler.reset();
    });
    handler->Add([&](int) { heard += 'c'; });
    (*handler)(0);
    EXPECT_EQ(heard, "ab");
    EXPECT_EQ(handler, nullptr);
}

TEST(ChangeHandlerTest, ACopyKeepsTheListenersAndTokensButNotTheRemovedOnes) {
    ChangeHandler<int> handler;
    std::string heard;
    const int a = handler.Add([&](int) { heard += 'a'; });
    const int b = handler.Add([&](int) { heard += 'b'; });
    handler.Remove(a);
    ChangeHandler<int> copy = handler;
    EXPECT_EQ(copy.size(), 1u);
    // The token handed out by the original is valid in the copy, but removing it here leaves the
    // original's b subscribed, so b is heard once.
    copy.Remove(b);
    copy(0);
    handler(0);
    EXPECT_EQ(heard, "b");
    EXPECT_TRUE(copy.empty());
}

}  // namespace
