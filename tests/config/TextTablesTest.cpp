/*
 * Checks how text keys turn into shown text, with a default where nothing is found, and how error
 * codes reach their tips by way of the same text table. Both tables are shared instances that
 * outlive a single test, so each test loads what it needs and the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include "config/ErrorCodeConfig.h"
#include "config/TextConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

class TextTables : public testing::Test {
protected:
    // Without this the first expectation, which needs an unloaded text table, would depend on the
    // order in which the tests run.
    void TearDown() override {
        TextConfig::ClearInstance();
        ErrorCodeConfig::ClearInstance();
    }
};

TEST_F(TextTables, DefaultsUntilTheTableIsInAndForEmptyKeys) {
    EXPECT_EQ(TextConfig::GetLanguangeString("BUY", "Buy"), "Buy");
    TextConfig::Instance().Initialize(
        R"({"texts":[{"ID":"BUY","VALUE_EN":"BUY NOW"},{"ID":"","VALUE_EN":"blank key"}]})");
    EXPECT_EQ(TextConfig::GetLanguangeString("BUY", "Buy"), "BUY NOW");
    // A row with an empty key was loaded, yet the empty key still gives the caller's default and
    // not "blank key".
    EXPECT_EQ(TextConfig::GetLanguangeString("", "REFILL ENERGY"), "REFILL ENERGY");
    EXPECT_EQ(TextConfig::GetLanguangeString("SELL", "Sell"), "Sell");
    // This lookup takes no default and answers an unknown key with a message that names it.
    EXPECT_EQ(TextConfig::Instance().GetLanguageString("SELL"), "Key not find: SELL");
    EXPECT_EQ(TextConfig::Instance().GetLanguageString("BUY"), "BUY NOW");
    EXPECT_TRUE(TextConfig::Instance().ContainsKey("BUY"));
    EXPECT_FALSE(TextConfig::Instance().ContainsKey("buy"));
    // The raw data keeps the row with the empty key, even though the lookup above does not use it.
    EXPECT_EQ(TextConfig::Instance().JsonData().texts.size(), 2u);
}

TEST_F(TextTables, ARepeatedKeyKeepsTheFirstTextAndLogsOnce) {
    Log::Capture log;
    TextConfig::Instance().Initialize(
        R"({"texts":[{"ID":"BUY","VALUE_EN":"first"},{"ID":"BUY","VALUE_EN":"second"}]})");
    EXPECT_EQ(TextConfig::GetLanguangeString("BUY", ""), "first");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the id is exist!!! is = BUY"));
}

TEST_F(TextTables, ErrorTipsGoThroughTheTextTable) {
    TextConfig::Instance().Initialize(R"({"texts":[{"ID":"NO_COIN","VALUE_EN":"Not enough coins."}]})");
    ErrorCodeConfig::Instance().Initialize(
        R"({"errorcodes":[{"code":2,"text":"NO_COIN"},{"code":14,"text":"X"},{"code":15,"text":""},{"code":0,"text":"NO_COIN"}]})");
    const ErrorCodeConfig& codes = ErrorCodeConfig::Instance();
    EXPECT_EQ(codes.GetTip(2), "Not enough coins.");
    // Code 14 names the key X, which the text table lacks. That differs from an empty key (15) and
    // an unknown code (99), which both give an empty tip.
    EXPECT_EQ(codes.GetTip(14), "unknow");
    EXPECT_EQ(codes.GetTip(15), "");
    EXPECT_EQ(codes.GetTip(99), "");
    EXPECT_EQ(codes.GetTip(0), "Not enough coins.");
}

}  // namespace
