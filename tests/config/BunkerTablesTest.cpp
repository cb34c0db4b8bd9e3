/*
 * Checks how three config tables read small JSON texts: what the lookups return, what they give
 * for unknown ids and which errors reach the log. Broken records are part of the input on purpose,
 * to pin down whether a whole record or just the bad piece is dropped. Log::Capture objects are
 * placed so that only the calls after them are counted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "config/FortressConfig.h"
#include "config/GearConfig.h"
#include "config/GenSceneConfig.h"
#include "engine/Log.h"
#include "support/SourceDir.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Field 107 stands in both series, and floor 3 of series 1 is an entrance that isn't open. Series
// 2 has no entrance at all.
constexpr const char* kFortress = R"({"fortresses":[
    {"id":1,"lefttime":1800,"fortressscene":[
        {"fieldId":106,"isOpen":1,"isEntrance":0,"floor":1},
        {"fieldId":107,"isOpen":1,"isEntrance":1,"floor":2},
        {"fieldId":108,"isOpen":0,"isEntrance":1,"floor":3}]},
    {"id":2,"lefttime":600,"fortressscene":[{"fieldId":201,"isOpen":1,"floor":1},{"fieldId":107,"isOpen":1}]}]})";

TEST(FortressConfig, FloorsSeriesEntrancesAndCounts) {
    FortressConfig table;
    table.Initialize(kFortress);
    // ASSERT stops the test on null, which protects the dereference in the next line.
    ASSERT_NE(table.GetFortressByMapId(107), nullptr);
    EXPECT_EQ(table.GetFortressByMapId(107)->floor, 2);
    EXPECT_EQ(table.GetFortressByMapId(999), nullptr);
    // Field 107 resolves to series 1 although series 2 lists it too, hence 1800 and not 600.
    EXPECT_EQ(table.GetFortressLeftTime(107), 1800);
    EXPECT_EQ(table.GetFortressLeftTime(201), 600);
    EXPECT_EQ(table.GetFortressLeftTime(999), 0);
    ASSERT_NE(table.GetBunkerSeriesList(2), nullptr);
    EXPECT_EQ(table.GetBunkerSeriesList(2)->size(), 2u);
    EXPECT_EQ(table.GetBunkerSeriesList(3), nullptr);
    // Series 1 lists three floors but only two are open, and the count is 2.
    EXPECT_EQ(table.GetTotalFloorCount(1), 2);
    EXPECT_EQ(table.GetTotalFloorCount(3), 0);
    EXPECT_EQ(table.fortresses().size(), 2u);

    Log::Capture log;
    // Series 1 has an open entrance, so the answer comes without a log entry.
    EXPECT_EQ(table.GetEntranceByBunkerSeriesId(1), 107);
    EXPECT_EQ(log.entries().size(), 0u);
    // A series without an entrance and an unknown series both answer 107 and log one error each,
    // which makes the two errors counted below.
    EXPECT_EQ(table.GetEntranceByBunkerSeriesId(2), 107);
    EXPECT_EQ(table.GetEntranceByBunkerSeriesId(3), 107);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "配表没配入口id！！！"));
}

TEST(FortressConfig, ASeriesWithAFloorWithoutFieldIsSkipped) {
    Log::Capture log;
    FortressConfig table;
    table.Initialize(
        R"({"fortresses":[{"id":1,"fortressscene":[{"isOpen":1}]},{"id":2,"fortressscene":[{"fieldId":5}]}]})");
    // One floor without a fieldId drops its whole series, while the series after it still loads.
    // The logged positions count from 0, so the series with id 1 is fortresses[0].
    EXPECT_EQ(table.GetBunkerSeriesList(1), nullptr);
    EXPECT_NE(table.GetBunkerSeriesList(2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fortresses[0] skipped: fortressscene[0] has no fieldId"));
}

TEST(GearConfig, GearsDarkRoomsAndRequiredItems) {
    GearConfig table;
    table.Initialize(R"({"gears":[
        {"id":1,"gearType":2,"connectedRoomId":"2001|2002","requireditem":"100005,1|100003,2","backwardOpoenable":1},
        {"id":2,"gearType":1,"connectedRoomId":""},
        {"id":3,"connectedRoomId":"2001|x","requireditem":"100005|7,2"}]})");
    EXPECT_EQ(table.GetDarkRoomList(1), (std::vector<int32_t>{2001, 2002}));
    // An empty room list and an unknown gear give the same result, nullopt and not an empty
    // vector.
    EXPECT_EQ(table.GetDarkRoomList(2), std::nullopt);
    EXPECT_EQ(table.GetDarkRoomList(9), std::nullopt);
    EXPECT_EQ(table.GetGear(1)->backwardOpoenable, 1);
    EXPECT_EQ(table.GetGear(1)->GetRequiredItems(), (std::vector<MaterialDD>{{100005, 1}, {100003, 2}}));
    EXPECT_TRUE(table.GetGear(2)->GetRequiredItems().empty());
    EXPECT_EQ(table.getGearList().size(), 3u);
    EXPECT_EQ(table.GetGearDict().size(), 3u);

    Log::Capture log;
    // One bad part rejects the whole room list: "2001|x" gives nullopt, not a list with just 2001.
    EXPECT_EQ(table.GetDarkRoomList(3), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gear 3 connectedRoomId is not a list of ids: 2001|x"));
    // Required items are treated more leniently than rooms: in "100005|7,2" the piece without a
    // count is logged and skipped, and {7, 2} is kept.
    EXPECT_EQ(table.GetGear(3)->GetRequiredItems(), (std::vector<MaterialDD>{{7, 2}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gear 3 requireditem error : 100005"));
    EXPECT_EQ(table.GetGear(8), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gear.conf not find id 8"));
}

TEST(GenSceneConfig, LoadsAnyTextWithoutReadingIt) {
    Log::Capture log;
    GenSceneConfig table;
    // Text that isn't JSON causes no log entry, so Initialize doesn't try to parse it.
    table.Initialize("not even json");
    EXPECT_EQ(log.entries().size(), 0u);
}

// Nothing reads the file, but its records describe it whole: the sample file reads without a complaint.
TEST(GenSceneConfig, RecordsHoldTheSampleFile) {
    std::ifstream file(testing_support::SourceDir() / "content" / "conf" / "genscene.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream iterators of this kind also keep whitespace, so the text is the file
    // unchanged.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened yields an empty string and no exception, so this is where a
    // wrong path shows up.
    ASSERT_FALSE(text.empty());
    Log::Capture log;
    const auto scene = GenSceneConfig::Instance().Deserialize<GenSceneConfig::JsonGenScene>(text);
    EXPECT_EQ(log.entries().size(), 0u);
    ASSERT_EQ(scene.positions.size(), 1u);
    EXPECT_EQ(scene.positions[0].id, 102);
    // The sizes are asserted before indexing, since reading past the end of a vector is undefined.
    ASSERT_EQ(scene.positions[0].items.size(), 2u);
    const GenScenePositionItemDD& item = scene.positions[0].items[1];
    EXPECT_EQ(item.index, 1);
    EXPECT_EQ(item.propId, 30021);
    // Position, angle and offset stay strings with bars between the numbers; the record doesn't
    // split them.
    EXPECT_EQ(item.position, "30|0|18");
    EXPECT_EQ(item.angle, "0|0|0");
    EXPECT_EQ(item.offset, "0|0|0");
    EXPECT_EQ(item.lootid, 4);
    ASSERT_EQ(scene.randoms.size(), 1u);
    EXPECT_EQ(scene.randoms[0].id, 1);
    EXPECT_EQ(scene.randoms[0].items, "30001|30002");
}

}  // namespace
