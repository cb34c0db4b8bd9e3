/*
 * Checks that log calls reach the engine log with the right level and text, and that composite
 * formats turn values into the expected strings. The fixture's capture records what the Debugger
 * calls write, so a test makes its calls first and compares the recorded entries afterwards. The
 * debug switch is static state shared by the tests and goes back to off after each fixture test.
 * The format cases need no log and run as a plain table of pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Debugger.h"
#include "framework/StringFormat.h"

namespace {

class DebuggerTest : public ::testing::Test {
protected:
    // The switch outlives the fixture, so a test that turns it on would otherwise change the next
    // one.
    void TearDown() override { Debugger::isDebug = false; }
    engine::Log::Capture log;
};

TEST_F(DebuggerTest, WritesEachLevelAndFillsFormats) {
    Debugger::Log("plain");
    Debugger::LogWarning(std::string("warned"));
    Debugger::LogError(12);
    Debugger::LogFormat("load {0} of {1}", 3, 4);
    Debugger::LogErrorFormat("missing {0}", "uistart.ui");
    Debugger::LogWarningFormat("{0}{1}", true, 0.5f);
    const std::vector<engine::Log::Entry> expected = {
        {engine::LogLevel::Info, "plain"},
        {engine::LogLevel::Warning, "warned"},
        {engine::LogLevel::Error, "12"},
        {engine::LogLevel::Info, "load 3 of 4"},
        {engine::LogLevel::Error, "missing uistart.ui"},
        {engine::LogLevel::Warning, "True0.5"},
    };
    // Stops here on a wrong count, because the loop indexes entries() up to the expected size.
    ASSERT_EQ(log.entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.entries()[i].level, expected[i].level) << i;
        EXPECT_EQ(log.entries()[i].message, expected[i].message) << i;
    }
}

TEST_F(DebuggerTest, DebugFormsNeedADebugBuildAndTheSwitch) {
    Debugger::Debug("hidden");
    Debugger::DebugFormat("hidden {0}", 1);
    EXPECT_TRUE(log.entries().empty()) << "switch off";
    Debugger::isDebug = true;
    Debugger::Debug("shown");
    Debugger::DebugFormat("shown {0}", 2);
    // The switch alone is not enough: with kDebugBuild false both calls stay silent even after it
    // is turned on.
    EXPECT_EQ(log.entries().size(), Debugger::kDebugBuild ? 2u : 0u);
    if (Debugger::kDebugBuild) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "shown 2"));
    }
}

TEST(StringFormat, CompositeFormatsAndValueTexts) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // Doubled braces give literal ones, so "{{0}} {0}" with 7 becomes "{0} 7". A value that rounds
    // to zero loses its sign: -0.001 under F2 gives 0.00, not -0.00. A float gets a short text, so
    // 0.1f reads 0.1 and not the longer digits of its double value.
    const std::vector<Case> cases = {
        {StringFormat::Format("[{0}, {1}]", 2, -2), "[2, -2]"},
        {StringFormat::Format("{1}{0}{1}", "a", "b"), "bab"},
        {StringFormat::Format("{{0}} {0}", 7), "{0} 7"},
        {StringFormat::Format("{0:F2}|{0:F0}|{1:N0}", 3.14159, 1234567), "3.14|3|1,234,567"},
        {StringFormat::Format("{0:D3}|{0:X}|{1:0.00}|{1:#.##}", 10, 2.5), "010|A|2.50|2.5"},
        {StringFormat::Format("{0,4}|{0,-4}|", 7), "   7|7   |"},
        {StringFormat::Format("{0:P0}", 0.25), "25 %"},
        {StringFormat::Format("{0:E2}|{0:e}", 12345.678), "1.23E+004|1.234568e+004"},
        {StringFormat::Format("{0:x}|{0:X4}", 255), "ff|00FF"},
        {StringFormat::Format("{0:F2}|{1:F0}|{1:E1}", std::nan(""), -HUGE_VAL), "NaN|-Infinity|-Infinity"},
        {StringFormat::Format("{0:F2}", -0.001), "0.00"},
        // Formats can come from data: broken placeholders stay as written.
        {StringFormat::Format("{2} {x} {0", 1), "{2} {x} {0"},
        {StringFormat::ToText(true), "True"},
        {StringFormat::ToText(1.0f), "1"},
        {StringFormat::ToText(0.1f), "0.1"},
        {StringFormat::ToText(59.94006f), "59.94006"},
        {StringFormat::ToText(1e-5), "1E-05"},
        {StringFormat::ToText(1e15), "1E+15"},
        {StringFormat::ToText(123456.0), "123456"},
        {StringFormat::ToText(int64_t{-5000000000}), "-5000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
