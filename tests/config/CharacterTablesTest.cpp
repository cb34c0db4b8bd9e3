/*
 * Feeds short JSON texts to the character, monster, resource, structure and animation tables and
 * checks what their lookups return. Initialize comes first, since it turns the text into rows; a
 * lookup then hands out a pointer that is null on a miss. Tables differ in whether a miss also
 * logs an error, so a Log::Capture is opened where the log is part of the check. The last test
 * uses the plain entity records without a table.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "config/AnimationKeysConfig.h"
#include "config/BuildingDD.h"
#include "config/EntityDD.h"
#include "config/FurnitureDD.h"
#include "config/MonsterConfig.h"
#include "config/PlayerConfig.h"
#include "config/PlayerExpConfig.h"
#include "config/ResourceConfig.h"
#include "config/StructureConfig.h"
#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(PlayerConfig, ReadsTheSharedCharacterKeysAndStaysSilentWithoutARow) {
    PlayerConfig table;
    table.Initialize(R"({"players":[{"id":10000,"name":"Survivor","attack":5,"attackSpeed":1,"health":100,
        "minimapdeadicon":"dead","model":"m","foot":"f","hungerSpeed":36,"navMoveSpeed":4.5,"collectToolMinRange":1.2}]})");
    const auto player = table.GetItem(10000);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Survivor");
    EXPECT_EQ(player->health, 100);
    EXPECT_FLOAT_EQ(player->attackSpeed, 1.0f);
    EXPECT_EQ(player->minimapdeadicon, "dead");
    EXPECT_EQ(player->foot, "f");
    EXPECT_EQ(player->hungerSpeed, 36);
    EXPECT_FLOAT_EQ(player->navMoveSpeed, 4.5f);

    // Opened after Initialize, so the zero count speaks for the lookup alone: an unknown player id
    // gives null without a log line.
    Log::Capture log;
    EXPECT_EQ(table.GetItem(1), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST(PlayerExpConfig, LevelBeyondTheTableLogsAndGivesNull) {
    PlayerExpConfig table;
    table.Initialize(
        R"({"levels":[{"level":1,"exp":100,"skillpoint":0},{"level":2,"exp":9000000000,"skillpoint":1}]})");
    // 9000000000 is above the unsigned 32-bit limit of 4294967295, so exp must stay a 64-bit field
    // to hold this row.
    EXPECT_EQ(table.GetItem(2)->exp, 9000000000);
    Log::Capture log;
    EXPECT_EQ(table.GetItem(3), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find level:3"));
}

TEST(MonsterAndResourceConfig, Lookups) {
    MonsterConfig monsters;
    monsters.Initialize(
        R"({"monsters":[{"id":20001,"name":"Walker","view":8,"exp":20,"animKeysName":"zombie","aiType":0},
                                        {"id":20011,"name":"Deer","aiType":1}]})");
    EXPECT_EQ(monsters.GetItem(20001)->animKeysName, "zombie");
    EXPECT_EQ(monsters.GetItem(20001)->view, 8);
    EXPECT_EQ(monsters.GetItem(20011)->aiType, 1);

    ResourceConfig resources;
    resources.Initialize(
        R"({"resources":[{"id":30001,"type":"tree","needPropId":100011,"expPerStep":2,"circle":1.5,
        "materials":[{"id":100001,"count":2}]},{"id":30021,"type":"box","bagid":4}]})");
    EXPECT_EQ(resources.GetItem(30001)->needPropId, 100011);
    EXPECT_FLOAT_EQ(resources.GetItem(30001)->circle, 1.5f);
    EXPECT_EQ(resources.GetItem(30021)->bagid, 4);
    EXPECT_FALSE(resources.GetItem(30021)->materials.has_value());

    Log::Capture log;
    EXPECT_EQ(monsters.GetItem(1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:1"));
    // Monsters log a miss and resources do not; without this Clear the monster line would break
    // the zero count below.
    log.Clear();
    EXPECT_EQ(resources.GetItem(1), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST(StructureConfig, BasePiecesAndFurnitureIndexes) {
    // Capture starts before Initialize because the clash between rows 4 and 8 is reported while
    // the table loads, not at lookup.
    Log::Capture log;
    StructureConfig table;
    table.Initialize(R"({"structures":[
        {"id":1,"type":"base floor","materials":[{"id":100001,"count":4}]},
        {"id":2,"type":"Base Wall"},
        {"id":3,"type":"wall"},
        {"id":4,"type":"box","materials":[{"id":100031,"count":1},{"id":100001,"count":2}]},
        {"id":5,"type":"furniture"},
        {"id":6,"type":"furniture","materials":[]},
        {"id":7,"type":"Produce","materials":[{"id":100032,"count":1}]},
        {"id":8,"type":"special","materials":[{"id":100031,"count":1}]},
        {"id":9,"type":"BASE WINDOW"}]})");
    // Base pieces are picked by the word base in type, regardless of letter case, and keep file
    // order: rows 1, 2 and 9 qualify, while row 3, plain wall, does not.
    ASSERT_EQ(table.baseBuildings().size(), 3u);
    EXPECT_EQ(table.baseBuildings()[0]->id, 1);
    EXPECT_EQ(table.baseBuildings()[1]->id, 2);
    EXPECT_EQ(table.baseBuildings()[2]->id, 9);
    EXPECT_EQ(table.GetFurnitureByPropId(100031)->id, 4);
    EXPECT_EQ(table.GetFurnitureByPropId(100032)->id, 7);
    // A furniture row with no materials has no item to be indexed by, yet it stays reachable by
    // id.
    EXPECT_NE(table.GetItem(5), nullptr);
    // Two furniture rows placed by one item: the first stays.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "structure.conf: the furniture 8 is placed by item 100031"));

    log.Clear();
    // 100001 is the second material of box 4 and the first of a base floor. Neither puts it in the
    // furniture index, which goes by the first material of a furniture row.
    EXPECT_EQ(table.GetFurnitureByPropId(100001), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find structure with prop id:100001"));
    EXPECT_EQ(table.GetItem(42), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not find id:42"));
}

TEST(AnimationKeysConfig, TheFirstRowOfANameWinsSilently) {
    Log::Capture log;
    AnimationKeysConfig table;
    table.Initialize(
        R"({"keys":[{"name":"zombie","keys":400},{"name":"zombie","keys":500},{"name":"deer","keys":4294967295}]})");
    EXPECT_EQ(table.GetKeys("zombie")->keys, 400u);
    // 4294967295 is the largest unsigned 32-bit value; a signed 32-bit field would lose it. The -1
    // further down is out of range for the same reason.
    EXPECT_EQ(table.GetKeys("deer")->keys, 4294967295u);
    EXPECT_EQ(table.GetKeys("wolf"), nullptr);
    EXPECT_EQ(table.GetKeys(""), nullptr);
    EXPECT_EQ(log.entries().size(), 0u);

    table.Initialize(R"({"keys":[{"name":"x","keys":-1}]})");
    EXPECT_EQ(table.GetKeys("x"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "keys[0] skipped: keys is out of range"));
}

// The entity rows belong to no file; the common part cannot stand alone.
TEST(EntityRecords, HoldTheirMembers) {
    static_assert(std::is_abstract_v<EntityDD>);
    static_assert(std::is_empty_v<BuildingDD>);
    // An empty derived struct can be created, which in C++ means a pure destructor is all that
    // makes EntityDD abstract.
    struct Row : EntityDD {};
    Row row;
    row.modelId = "tree_01";
    row.volumeInt2 = Int2(2, 3);
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.volume, 0);
    EXPECT_TRUE(row.type.empty() && row.name.empty());
    EXPECT_EQ(row.volumeInt2, Int2(2, 3));
    const FurnitureDD furniture{7, "box"};
    EXPECT_EQ(furniture.id, 7);
    EXPECT_EQ(furniture.type, "box");
}

}  // namespace
