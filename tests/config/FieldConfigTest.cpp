/*
 * Checks FieldConfig's lookups and how a FieldDD row turns its text members into positions, sizes
 * and boxes. Missing or malformed text reads as zero, and a malformed one is logged once even when
 * read again. The spawn point is different: it depends on the id passed in, so it has to be chosen
 * on each call. OneField supplies a table holding a single row for the row tests.
 */
#include <gtest/gtest.h>

#include "config/FieldConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Splices members in after the id, so the text must hold at least one JSON member, with no comma
// at either end.
std::shared_ptr<const FieldDD> OneField(FieldConfig& table, const std::string& members) {
    table.Initialize(R"({"fields":[{"id":1,)" + members + "}]}");
    return table.GetItem(1);
}

TEST(FieldConfig, FlagsAreJsonBooleansOnly) {
    Log::Capture log;
    FieldConfig table;
    table.Initialize(R"({"fields":[{"id":1,"isHome":1},{"id":2,"isHome":true,"inWorld":false}]})");
    EXPECT_EQ(table.GetItem(2)->isHome, true);
    EXPECT_EQ(table.fields().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field.conf: fields[0] skipped: isHome is not true or false"));
}

TEST(FieldConfig, RowsInFileOrderAndTheLastHomeRow) {
    FieldConfig table;
    table.Initialize(
        R"({"fields":[{"id":101,"isHome":true,"name":"A"},{"id":102},{"id":103,"isHome":true,"name":"B"}]})");
    ASSERT_NE(table.homeField(), nullptr);
    // Rows 101 and 103 are both marked home; the later one in the file replaces the earlier.
    EXPECT_EQ(table.homeField()->id, 103);
    const auto fields = table.fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1]->id, 102);

    Log::Capture log;
    EXPECT_EQ(table.GetItem(5), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field.conf not find id:5"));
    // Reloading with no home row must also clear the home field, or row 103 would linger.
    table.Initialize(R"({"fields":[{"id":1}]})");
    EXPECT_EQ(table.homeField(), nullptr);
}

TEST(FieldDD, ParsesItsTextsOnFirstUse) {
    FieldConfig table;
    const auto field = OneField(
        table, R"("position":"1.5|0|-2.25","scale":"2|1|2","size":"40|30","edge":"2|3|37|36","type":3)");
    EXPECT_EQ(field->GetPosition(), glm::vec3(1.5f, 0, -2.25f));
    EXPECT_EQ(field->GetScale(), glm::vec3(2, 1, 2));
    EXPECT_EQ(field->GetSize(), Int2(40, 30));
    EXPECT_EQ(field->GetGridBox(), GridBox(2, 3, 37, 36));
    EXPECT_EQ(field->GetGridBox().front, 37);
    EXPECT_EQ(FieldDD::GetFieldImg(field->type), "icon/field/field_bg_3");
}

TEST(FieldDD, MissingTextsReadAsZeroAndMalformedOnesAreLoggedOnce) {
    FieldConfig table;
    Log::Capture log;
    const auto empty = OneField(table, R"("name":"x")");
    EXPECT_EQ(empty->GetPosition(), glm::vec3(0));
    EXPECT_EQ(empty->GetSize(), Int2(0, 0));
    EXPECT_EQ(empty->GetGridBox(), GridBox(0, 0, 0, 0));
    EXPECT_EQ(empty->GetPlayerBornPosition(3), glm::vec3(0));
    EXPECT_EQ(log.entries().size(), 0u);

    const auto bad =
        OneField(table, R"("position":"1,5|0|2","size":"40","edge":"1|2|3","bornposition":"a|b|c")");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bad->GetPosition(), glm::vec3(0));
        EXPECT_EQ(bad->GetSize(), Int2(0, 0));
        EXPECT_EQ(bad->GetGridBox(), GridBox(0, 0, 0, 0));
        EXPECT_EQ(bad->GetPlayerBornPosition(1), glm::vec3(0));
    }
    // Position, size, edge and bornposition give one line each, although the loop read them twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    // A negative size is refused as well, though -40 is a valid integer.
    EXPECT_EQ(OneField(table, R"("size":"-40|40")")->GetSize(), Int2(0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field.conf: field 1 edge is malformed: 1|2|3"));
}

TEST(FieldDD, SpawnPointDependsOnTheFieldComeFromOnEveryCall) {
    FieldConfig table;
    // Entries are split by commas, each with ids before the semicolon and a position after it:
    // 1001 and 1002 share 5|0|7, and 1004 matches none, so bornposition applies.
    const auto field =
        OneField(table, R"("bornposition":"1|0|1","specialbornposition":"1001|1002;5|0|7,1003;9|0|2")");
    EXPECT_EQ(field->GetPlayerBornPosition(1002), glm::vec3(5, 0, 7));
    EXPECT_EQ(field->GetPlayerBornPosition(1003), glm::vec3(9, 0, 2));
    EXPECT_EQ(field->GetPlayerBornPosition(1004), glm::vec3(1, 0, 1));
    EXPECT_EQ(field->GetPlayerBornPosition(1001), glm::vec3(5, 0, 7));
    EXPECT_EQ(field->GetPlayerBornPosition(1002), glm::vec3(5, 0, 7));
}

TEST(FieldDD, TheLastMatchingSpawnEntryWinsAndMalformedEntriesAreSkipped) {
    FieldConfig table;
    Log::Capture log;
    const auto field = OneField(
        table,
        R"("bornposition":"1|0|1","specialbornposition":"7;1|1|1,7|8;2|2|2,x;3|3|3,7;4|4,7 4|4|4,7;5|5|5,")");
    EXPECT_EQ(field->GetPlayerBornPosition(7), glm::vec3(5, 5, 5));
    EXPECT_EQ(field->GetPlayerBornPosition(8), glm::vec3(2, 2, 2));
    // The three are x;3|3|3 with a bad id, 7;4|4 with two numbers, and 7 4|4|4 with no semicolon.
    // The empty piece after the last comma adds no line.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "specialbornposition entry is malformed: x;3|3|3"));
}

}  // namespace
