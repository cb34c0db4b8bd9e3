/*
 * Checks JsonRecordReader::Read, which fills a table's data object from a JSON text and reports
 * whether all of it could be read. A row with a bad member is skipped and logged with its index
 * while the rows around it are kept, and a broken text still keeps the rows finished before the
 * break. The parameterised cases hold one kind of bad input each; the tests after them cover
 * defaults, wide numbers, nested materials and deep nesting. Unknown keys are not errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/BluePrintsConfig.h"
#include "config/JsonRecordReader.h"
#include "config/PlayerExpConfig.h"
#include "config/PropConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// One case of the suite below. name becomes part of the test's name, so it has to be unique and
// keep to letters and digits.
struct BadInput {
    const char* name;
    const char* text;
    std::vector<int> ids;  // rows that survive, in file order
    const char* logged;    // a text the error line holds
};

class JsonRecordReaderBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(JsonRecordReaderBadInput, LogsNamingTheFileAndKeepsWhatCouldBeRead) {
    const BadInput& c = GetParam();
    Log::Capture log;
    PropConfig::JsonData data;
    // False means only that something was wrong, not that data is empty: TrailingGarbage fails yet
    // delivers row 1.
    EXPECT_FALSE(JsonRecordReader::Read(c.text, "prop.conf", data));
    std::vector<int> ids;
    for (const auto& row : data.props) ids.push_back(row->id);
    EXPECT_EQ(ids, c.ids);
    // Must stop here on zero entries, since the failure messages below call front() on the list.
    ASSERT_GE(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prop.conf")) << log.entries().front().message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << log.entries().front().message;
}

// Expected ids show how far each fault reaches. An unusable root gives no rows, a bad member costs
// its own row, and a cut text loses the row it breaks in. In IdOutOfRange, 4294967296 is 2 to the
// power 32, one past the largest unsigned 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordReaderBadInput,
    testing::Values(
        BadInput{"Empty", "", {}, "holds no text"}, BadInput{"Blank", " \n\t ", {}, "holds no text"},
        BadInput{"NotJson", "props: 1, 2", {}, "not valid JSON"},
        BadInput{"RootIsList", R"([{"id":1}])", {}, "not a JSON object"},
        BadInput{"RootIsNumber", "42", {}, "not a JSON object"},
        BadInput{"RootKeyMissing", R"({"items":[{"id":1}]})", {}, "no props"},
        BadInput{"RootKeyNotList", R"({"props":{"id":1}})", {}, "props is not a list of objects"},
        BadInput{"RowNotObject", R"({"props":[{"id":1},7,{"id":2}]})", {1, 2}, "props[1] is not an object"},
        BadInput{"IdWrongType",
                 R"({"props":[{"id":"1"},{"id":2}]})",
                 {2},
                 "props[0] skipped: id is not an integer"},
        BadInput{"IdMissing", R"({"props":[{"name":"a"},{"id":2}]})", {2}, "props[0] skipped: no id"},
        BadInput{"IdNull", R"({"props":[{"id":null},{"id":2}]})", {2}, "props[0] skipped: no id"},
        BadInput{"IdFloat", R"({"props":[{"id":1.5},{"id":2}]})", {2}, "id is not an integer"},
        BadInput{"IdOutOfRange",
                 R"({"props":[{"id":1},{"id":4294967296}]})",
                 {1},
                 "props[1] skipped: id is out of range"},
        BadInput{"StringWrongType", R"({"props":[{"id":1,"name":5},{"id":2}]})", {2}, "name is not a string"},
        BadInput{"ScalarGivenObject",
                 R"({"props":[{"id":1,"countslot":{"a":[1]}},{"id":2}]})",
                 {2},
                 "countslot is not an integer"},
        BadInput{
            "ScalarGivenList", R"({"props":[{"id":1,"icon":["a"]},{"id":2}]})", {2}, "icon is not a string"},
        BadInput{"TruncatedInsideRow",
                 R"({"props":[{"id":1},{"id":2},{"id":3,"name":"x)",
                 {1, 2},
                 "not valid JSON"},
        BadInput{"TrailingGarbage", R"({"props":[{"id":1}]} x)", {1}, "not valid JSON"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(JsonRecordReader, FillsByNameKeepsDefaultsAndIgnoresUnknownKeys) {
    Log::Capture log;
    PropConfig::JsonData data;
    // countslot is null and must read like a missing key, giving 0. The id comes second in its
    // row, so reading cannot depend on member order.
    const char* text = R"({"version": 3, "props": [
        {"burntime": 7, "id": 1, "extra": {"deep": [1, [2, {"x": 3}]]}, "name": "Wood", "countslot": null},
        {"id": 2}
    ], "more": [1, 2]})";
    EXPECT_TRUE(JsonRecordReader::Read(text, "prop.conf", data));
    ASSERT_EQ(data.props.size(), 2u);
    EXPECT_EQ(data.props[0]->id, 1);
    EXPECT_EQ(data.props[0]->name, "Wood");
    EXPECT_EQ(data.props[0]->burntime, 7);
    EXPECT_EQ(data.props[0]->countslot, 0);
    EXPECT_EQ(data.props[1]->name, "");
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST(JsonRecordReader, WidensNumbersOnlyWhereNoValueIsLost) {
    Log::Capture log;
    PlayerExpConfig::JsonData data;
    EXPECT_TRUE(
        JsonRecordReader::Read(R"({"levels":[{"level":1,"exp":10000000000,"skillpoint":-3}]})", "x", data));
    ASSERT_EQ(data.levels.size(), 1u);
    // 10000000000 does not fit 32 bits, so exp is 64 bits wide and Read must take it without a
    // range error.
    EXPECT_EQ(data.levels[0]->exp, 10000000000);
    EXPECT_EQ(data.levels[0]->skillpoint, -3);
}

TEST(JsonRecordReader, NestedMaterialsKeepNullApartFromEmptyAndSkipTheWholeRowOnABadEntry) {
    Log::Capture log;
    BluePrintsConfig::JsonData data;
    // Rows 4 to 7 each carry one bad materials value, and the whole row goes with it; row 3 lacks
    // only a count, which is allowed and reads as 0.
    const char* text = R"({"blueprint":[
        {"id":1},
        {"id":2,"materials":[]},
        {"id":3,"materials":[{"id":100,"count":2},{"id":101}]},
        {"id":4,"materials":[{"id":100,"count":2},{"count":1}]},
        {"id":5,"materials":[{"id":100,"count":"2"}]},
        {"id":6,"materials":{"id":100}},
        {"id":7,"materials":[[1]]}
    ]})";
    EXPECT_FALSE(JsonRecordReader::Read(text, "blueprints.conf", data));
    ASSERT_EQ(data.blueprint.size(), 3u);
    EXPECT_FALSE(data.blueprint[0]->materials.has_value());
    ASSERT_TRUE(data.blueprint[1]->materials.has_value());
    EXPECT_TRUE(data.blueprint[1]->materials->empty());
    ASSERT_TRUE(data.blueprint[2]->materials.has_value());
    EXPECT_EQ(*data.blueprint[2]->materials, (std::vector<MaterialDD>{{100, 2}, {101, 0}}));
    // Indexes in the log count from 0 in file order, so blueprint[3] is the row with id 4.
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "blueprints.conf: blueprint[3] skipped: materials[1] has no id"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blueprint[4] skipped: materials[0].count is not an integer"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blueprint[5] skipped: materials is not a list of objects"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blueprint[6] skipped: materials[0] is not an object"));
}

TEST(JsonRecordReader, DeepNestingOfUnknownKeysEndsWithoutExhaustingTheStack) {
    Log::Capture log;
    // A value of 100000 nested lists sits under a key the record does not know. Skipping it by
    // recursion would use a stack frame per bracket, so the reader has to pass over it another
    // way.
    std::string text = R"({"props":[{"id":1,"junk":)";
    text += std::string(100000, '[') + std::string(100000, ']') + "}]}";
    PropConfig::JsonData data;
    EXPECT_TRUE(JsonRecordReader::Read(text, "prop.conf", data));
    EXPECT_EQ(data.props.size(), 1u);
}

}  // namespace
