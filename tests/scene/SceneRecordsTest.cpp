/*
 * Checks the record classes of a scene on their own, without a grid or events: what they answer
 * from wire record and table row, which fallbacks they give when either is missing, and which
 * class a structure row leads to. Each test starts from reset singletons and freshly loaded
 * tables, builds records with small helpers and reads their accessors. Two tests then cover the
 * letter-case rules of the type names, and the last follows a storage box's bag from its first
 * message to release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "entity/build/StructureUtil.h"
#include "framework/SingletonRegistry.h"
#include "game/BagVO.h"
#include "game/ProduceVO.h"
#include "scene/BuildingVO.h"
#include "scene/GearVO.h"
#include "scene/HomeboxVO.h"
#include "scene/ResourceUtil.h"
#include "scene/ResourceVO.h"
#include "support/game/GameTestSupport.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace scene_test;

class SceneRecordsTest : public ::testing::Test {
protected:
    // The reset comes before the loading, so the tables go into fresh singletons and nothing is
    // left over from an earlier test.
    void SetUp() override {
        SingletonRegistry::ResetAll();
        game_test::LoadItemTables();
        LoadSceneTables();
    }
    void TearDown() override { SingletonRegistry::ResetAll(); }
};

TEST_F(SceneRecordsTest, RecordsAnswerFromTheirRowsOrWithTheFallbacks) {
    engine::Log::Capture quiet;
    const FurnitureVO table(FurnitureRecord(3, kTable, {4, 5}, 2));
    EXPECT_EQ(table.uuid(), 3);
    EXPECT_EQ(table.path(), "scene_test/table.model");
    EXPECT_EQ(table.position(), Int2(4, 5));
    EXPECT_EQ(table.direction(), 2);
    EXPECT_EQ(table.volume(), 1);
    // Id 999 has no row: the path falls back to empty and the volume to 1, so callers can read
    // both without a check.
    const FurnitureVO unknown(FurnitureRecord(4, 999, {1, 1}));
    EXPECT_EQ(unknown.path(), "");
    EXPECT_EQ(unknown.volume(), 1);
    // Even a null record gives usable answers: uuid 0, the origin and volume 1.
    const BuildingVO bare(nullptr);
    EXPECT_EQ(bare.uuid(), 0);
    EXPECT_EQ(bare.position(), Int2(0, 0));
    EXPECT_EQ(bare.volume(), 1);

    // A gear takes no tiles whatever its row says, and its offset is never missing.
    const GearVO lock(GearRecord(8, 40002, 1));
    EXPECT_EQ(lock.volume(), 0);
    EXPECT_EQ(lock.path(), "model/lock");
    EXPECT_EQ(lock.state(), 1);
    ASSERT_TRUE(lock.offset().has_value());
    EXPECT_EQ(lock.offset()->x(), 0.0f);
    EXPECT_EQ(lock.isalwaysopen(), 0);
    const GearVO elevator(GearRecord(9, 40001));
    EXPECT_EQ(elevator.forwardopenable(), 0);
    EXPECT_EQ(elevator.backwardopenable(), 1);
    // Id 1 has no gear row, and the fallback for isalwaysopen is then 1, whereas the lock's own
    // row above gives 0.
    const GearVO rowless(GearRecord(10, 1));
    EXPECT_EQ(rowless.isalwaysopen(), 1);
    EXPECT_EQ(rowless.minimapicon(), "");

    // A resource copies its tile, gathers and offset when made; its facing is not the wire record's.
    auto wire = ResourceRecord(5, 300001, {2, 3});
    wire->set_step(4);
    wire->mutable_offset()->set_x(1.5f);
    wire->mutable_offset()->set_y(0.5f);
    const ResourceVO tree(wire);
    // Changing the wire record after the resource was made must not reach it: the offset stays at
    // 1.5 and the tile at (2, 3).
    wire->mutable_offset()->set_x(9.0f);
    *wire->mutable_position() = Int2(7, 7).ToProto();
    EXPECT_EQ(tree.offset()->x(), 1.5f);
    EXPECT_EQ(tree.offset()->y(), 0.5f);
    EXPECT_EQ(tree.position(), Int2(2, 3));
    EXPECT_EQ(tree.step, 4);
    EXPECT_EQ(tree.volume(), 2);
    EXPECT_EQ(tree.direction(), 0);
    EXPECT_EQ(tree.minimapicon(), "icon/tree");
    // No offset was set on this record, and a resource reports that as missing, unlike a gear,
    // which answers with zeros.
    EXPECT_FALSE(ResourceVO(ResourceRecord(6, 300003, {0, 0})).offset().has_value());
}

TEST_F(SceneRecordsTest, OnlyTreesAndTheFirstThreeRowsAfterTheFirstFall) {
    // Replaces the loaded table with rows chosen to split the rule. The rocks 300002 and 300004
    // have a fall animation while 300005, the third rock listed, has none, so the place in the
    // list does not decide it. "Tree" and "TREE " get none either, because the type is compared
    // exactly here. Id 1 has no row at all.
    ResourceConfig::Instance().Initialize(R"({"resources":[
        {"id":300001,"type":"tree"},{"id":300002,"type":"rock"},{"id":300004,"type":"rock"},
        {"id":300005,"type":"rock"},{"id":300009,"type":"Tree"},{"id":300010,"type":"TREE "}]})");
    struct Case {
        int id;
        const char* dieAnimPath;
    };
    for (const Case& c : std::vector<Case>{{300001, "die"},
                                           {300002, "die"},
                                           {300004, "die"},
                                           {300005, ""},
                                           {300009, ""},
                                           {300010, ""},
                                           {1, ""}})
        EXPECT_EQ(ResourceVO(ResourceRecord(1, c.id, {0, 0})).dieAnimPath(), c.dieAnimPath) << c.id;
    // Unlike the animation path above, these helpers ignore letter case. They still compare the
    // whole word, so "boxes" is no box and an empty type is nothing.
    EXPECT_TRUE(ResourceUtil::IsTree("Tree"));
    EXPECT_TRUE(ResourceUtil::IsBourock("BOUROCK"));
    EXPECT_TRUE(ResourceUtil::IsBox("box"));
    EXPECT_FALSE(ResourceUtil::IsBox("boxes"));
    EXPECT_FALSE(ResourceUtil::IsTree(""));
}

TEST_F(SceneRecordsTest, StructureKindsAreToldApartInAnyLetterCase) {
    struct Case {
        const char* type;
        bool floor, edge, building, furniture, box;
    };
    // Floors and edges both count as buildings, and a box also counts as furniture. No row is
    // building and furniture at once, and "statue" and the empty type belong to no kind.
    const std::vector<Case> cases = {
        {"Base Floor", true, false, true, false, false}, {"floor", true, false, true, false, false},
        {"WINDOW", false, true, true, false, false},     {"base door", false, true, true, false, false},
        {"Wall", false, true, true, false, false},       {"box", false, false, false, true, true},
        {"special", false, false, false, true, false},   {"Produce", false, false, false, true, false},
        {"statue", false, false, false, false, false},   {"", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StructureUtil::IsFloor(c.type), c.floor) << c.type;
        EXPECT_EQ(StructureUtil::IsEdge(c.type), c.edge) << c.type;
        EXPECT_EQ(StructureUtil::IsBuilding(c.type), c.building) << c.type;
        EXPECT_EQ(StructureUtil::IsFurniture(c.type), c.furniture) << c.type;
        EXPECT_EQ(StructureUtil::IsBox(c.type), c.box) << c.type;
    }

    // "Box" in any case is a storage box, only a lower-case "furniture" is plain furniture.
    EXPECT_NE(std::dynamic_pointer_cast<HomeboxVO>(StructureUtil::Create(FurnitureRecord(1, kChest, {0, 0}))),
              nullptr);
    // Its type misses the exact spelling for plain furniture, so the record falls through to the
    // ProduceVO class.
    const auto odd = StructureUtil::Create(FurnitureRecord(2, kOddFurniture, {0, 0}));
    EXPECT_NE(std::dynamic_pointer_cast<ProduceVO>(odd), nullptr);
    const auto table = StructureUtil::Create(FurnitureRecord(3, kTable, {0, 0}));
    EXPECT_EQ(std::dynamic_pointer_cast<ProduceVO>(table), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<HomeboxVO>(table), nullptr);
    engine::Log::Capture log;
    // A missing row, a null record and a null value object each give null instead of a half-built
    // result, so callers must check what they get.
    EXPECT_EQ(StructureUtil::Create(FurnitureRecord(4, 999, {0, 0})), nullptr);
    EXPECT_EQ(StructureUtil::Create(std::shared_ptr<proto::FurnitureProto>()), nullptr);
    EXPECT_EQ(StructureUtil::CreateEntity(nullptr), nullptr);
}

TEST_F(SceneRecordsTest, ABagIsMadeOnceAndUpdatedThenReleasedWithItsRecord) {
    HomeboxVO box(FurnitureRecord(7, kChest, {1, 1}));
    box.AddBag(game_test::Bag(70, game_test::kHomeBoxBag, {{0, game_test::kWood, 2}}));
    const auto first = box.bag();
    // The same bag uuid 70 arrives again with other contents. The box keeps its bag object and
    // updates it, so holders of the first pointer see the 3 stones in slot 1.
    box.AddBag(game_test::Bag(70, game_test::kHomeBoxBag, {{1, game_test::kStone, 3}}));
    EXPECT_EQ(box.bag(), first);
    EXPECT_EQ(box.bag()->Find(1)->count(), 3);
    // Destroy lets go of the bag, the wire record and the table row together, so all three read as
    // empty afterwards.
    box.Destroy();
    EXPECT_FALSE(box.hasBag());
    EXPECT_EQ(box.proto(), nullptr);
    EXPECT_EQ(box.config(), nullptr);
}

}  // namespace
