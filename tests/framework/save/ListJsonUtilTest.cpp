/*
 * Checks the conversions between JSON and SaveValue. JSON comes in by two ways, as text through
 * Parse and as a ready nlohmann tree through JsonDataTo, and both must give the same values. They
 * part on depth: Parse returns an error, while JsonDataTo cuts the tree and logs a warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "framework/save/ListJsonUtil.h"

namespace {

using Kind = SaveValue::Kind;

TEST(ListJsonUtil, NumbersTakeTheNarrowestKindThatHoldsThem) {
    struct Case {
        const char* json;
        Kind kind;
    };
    // The pairs sit on both sides of the 32-bit and 64-bit limits: 2147483647 is still an Int, one
    // more is a Long. The notation counts too, as 1e2 is a Double although it equals 100.
    const Case cases[] = {
        {"5", Kind::Int},
        {"-2147483648", Kind::Int},
        {"2147483647", Kind::Int},
        {"2147483648", Kind::Long},
        {"-2147483649", Kind::Long},
        {"9223372036854775807", Kind::Long},
        {"9223372036854775808", Kind::Double},  // fits unsigned 64 bits, not a signed one
        {"123456789012345678901234567890", Kind::Double},
        {"1.5", Kind::Double},
        {"1e2", Kind::Double},
        {"true", Kind::Bool},
        {"\"5\"", Kind::Text},
        {"null", Kind::Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto parsed = ListJsonUtil::Parse(c.json);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed.value().kind(), c.kind);
        EXPECT_EQ(ListJsonUtil::JsonDataTo(nlohmann::json::parse(c.json)).kind(), c.kind);
    }
}

TEST(ListJsonUtil, AnArrayOfObjectsBecomesAListOfTables) {
    const char* text = R"([{"id":1,"tags":["a","b"]},{"id":2,"inner":{"x":null}}])";
    const auto parsed = ListJsonUtil::Parse(text);
    ASSERT_TRUE(parsed.ok());
    const SaveValue& value = parsed.value();
    ASSERT_TRUE(value.isList());
    ASSERT_EQ(value.list()->size(), 2u);
    EXPECT_EQ(value.list()->at(0).Find("id")->integer(), 1);
    EXPECT_EQ(*value.list()->at(0).Find("tags")->list()->at(1).text(), "b");
    EXPECT_TRUE(value.list()->at(1).Find("inner")->Find("x")->isNull());
    EXPECT_EQ(ListJsonUtil::JsonDataTo(nlohmann::json::parse(text)), value);
    EXPECT_EQ(ListJsonUtil::Parse(ListJsonUtil::ToJson(value).value()).value(), value);
}

TEST(ListJsonUtil, BadTextAndValuesAreErrors) {
    // These brackets are also never closed, so a plain failure would prove little; the check for
    // "deeper" shows that the depth limit was what stopped it.
    const std::string deep(ListJsonUtil::kMaxDepth + 1, '[');
    for (const std::string& text : {std::string("{"), std::string("[1,]"), std::string("\"\xff\""),
                                    std::string("1 2"), std::string(""), deep}) {
        SCOPED_TRACE(text.substr(0, 10));
        EXPECT_FALSE(ListJsonUtil::Parse(text).ok());
    }
    EXPECT_NE(ListJsonUtil::Parse(deep).error().find("deeper"), std::string::npos);
    for (const SaveValue& value : {SaveValue(std::nan("")), SaveValue(INFINITY), SaveValue("\xc3"),
                                   SaveValue(SaveValue::Table{{"\xff", 1}})}) {
        EXPECT_FALSE(ListJsonUtil::ToJson(value).ok());
    }
}

TEST(ListJsonUtil, ATreeTooDeepIsCutWithAWarning) {
    nlohmann::json deep = 1;
    // The explicit array call wraps the value in a new one-element array each time.
    for (int i = 0; i < ListJsonUtil::kMaxDepth + 5; ++i) deep = nlohmann::json::array({deep});
    engine::Log::Capture log;
    SaveValue value = ListJsonUtil::JsonDataTo(deep);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "deeper"));
    int depth = 0;
    // Follows the first element down until something other than a list stands there. With a limit
    // of 3, the 8 arrays built above would leave 3 lists to count.
    for (const SaveValue* at = &value; at->isList(); at = &at->list()->front()) ++depth;
    EXPECT_EQ(depth, ListJsonUtil::kMaxDepth);
}

}  // namespace
