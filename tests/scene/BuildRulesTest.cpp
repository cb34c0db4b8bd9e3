/*
 * Checks the rules for placing floors, walls and furniture on a home scene, the search that picks
 * a tile for a new structure, the counting of structures, and the conversion between tiles and
 * world points. A scene case fills a bare record, turns it into a const scene and compares what
 * the call writes to its output arguments. The placement cases start those outputs at values they
 * do not expect, so a call that leaves them alone is noticed. The tables are loaded before each
 * test, because the rules look structures up there by id.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/SingletonRegistry.h"
#include "scene/SceneUtil.h"
#include "scene/SceneVO.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace scene_test;

// Gives each test fresh singletons and loaded scene tables, and resets the singletons again
// afterwards so that nothing a test put in them reaches the next one.
class BuildRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        LoadSceneTables();
    }
    void TearDown() override { SingletonRegistry::ResetAll(); }

    // Builds a home scene from whatever the callback adds. The id is set before the callback runs,
    // and the finished record is moved into the scene.
    static SceneVO Home(const std::function<void(SceneProto&)>& fill) {
        SceneProto proto;
        proto.id = kHomeField;
        fill(proto);
        return SceneVO(std::move(proto));
    }
};

// One placement attempt and the two answers expected of it. The answers are separate: a spot can
// be shown as a preview and still be refused, as with the chest that has one corner without a
// floor.
struct PlacementCase {
    const char* name;
    // Adds the structures that already stand in the scene before the attempt.
    std::function<void(SceneProto&)> placed;
    int64_t uuid;  // the structure being moved; 0 for a new one
    int id;
    Int2 at;
    int direction;
    bool canPreview;
    BuildResult result;
};

void Nothing(SceneProto&) {}

TEST_F(BuildRulesTest, EveryPlacementRuleGivesItsResultAndPreview) {
    using R = BuildResult;
    // The cases fix the legal box at both ends: tiles (1, 4) and (8, 1) are accepted, (0, 4) is
    // not, and a chest at (8, 8) fails because it is two tiles wide and would reach column 9.
    const std::vector<PlacementCase> cases = {
        {"floor outside the legal box", Nothing, 0, kWoodFloor, {0, 4}, 0, false, R::FailPosition},
        {"floor off the grid", Nothing, 0, kWoodFloor, {-3, 40}, 0, false, R::FailPosition},
        {"floor on a floor", [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {4, 4})); }, 0,
         kStoneFloor, {4, 4}, 0, false, R::FailGround},
        {"floor beside a wall and under furniture",
         [](SceneProto& p) {
             // The wall takes only side 2 of the tile, and the table is no floor, so neither
             // stands in the way of a floor here.
             p.buildings.push_back(BuildingRecord(1, kWoodWall, {4, 4}, 2));
             p.furnitures.push_back(FurnitureRecord(2, kTable, {4, 4}));
         },
         0, kWoodFloor, {4, 4}, 3, true, R::Success},
        {"wall facing a floored neighbour whose side is taken",
         [](SceneProto& p) {
             Floors(p, kWoodFloor, {4, 3}, {4, 4}, 1);
             // Side 2 of (4, 3) is the same edge as side 0 of (4, 4). The new wall is refused
             // although its own tile holds no wall yet.
             p.buildings.push_back(BuildingRecord(9, kWoodWall, {4, 3}, 2));
         },
         0, kWoodWall, {4, 4}, 0, false, R::FailFloor},
        {"wall between two floors, whatever their level",
         [](SceneProto& p) { Floors(p, kWoodFloor, {3, 4}, {4, 4}, 1); }, 0, kStoneWall, {4, 4}, 1, true,
         R::Success},
        {"wall on a floor below its ground, no floored neighbour",
         [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {4, 4})); }, 0, kStoneWall, {4, 4}, 1,
         true, R::FailFloor},
        {"wall on a floor of its ground at the legal edge",
         [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {1, 4})); }, 0, kWoodWall, {1, 4}, 1,
         true, R::Success},
        {"wall on a taken side",
         [](SceneProto& p) {
             p.buildings.push_back(BuildingRecord(1, kWoodFloor, {4, 4}));
             // A door takes a side just as a wall does, so side 3 is gone even though the floor
             // would carry the new wall.
             p.buildings.push_back(BuildingRecord(2, kDoor, {4, 4}, 3));
         },
         0, kWoodWall, {4, 4}, 3, false, R::FailFloor},
        {"wall on bare ground beside a floor",
         [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {5, 4})); }, 0, kWoodWall, {4, 4}, 3,
         false, R::FailFloor},
        {"wall with a side that does not exist",
         [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {4, 4})); }, 0, kWoodWall, {4, 4}, 5,
         false, R::FailFloor},
        {"chest with one corner unfloored",
         [](SceneProto& p) {
             Floors(p, kWoodFloor, {5, 5}, {5, 6}, 1);
             // The chest needs (5, 5), (5, 6), (6, 5) and (6, 6), and only the last has no floor.
             // Nothing overlaps, so the preview is still allowed.
             p.buildings.push_back(BuildingRecord(3, kWoodFloor, {6, 5}));
         },
         0, kChest, {5, 5}, 0, true, R::FailFloor},
        {"chest on floors of its ground",
         [](SceneProto& p) { Floors(p, kWoodFloor, {5, 5}, {6, 6}, 1); }, 0, kChest, {5, 5}, 0, true, R::Success},
        {"chest moved over its own footprint",
         [](SceneProto& p) {
             Floors(p, kWoodFloor, {5, 5}, {7, 7}, 1);
             // The move to (6, 5) covers (6..7, 5..6) and shares (6, 5) and (6, 6) with the old
             // place. It passes because the record with the uuid being moved is left out of the
             // overlap check.
             p.furnitures.push_back(FurnitureRecord(500, kChest, {5, 5}));
         },
         500, kChest, {6, 5}, 0, true, R::Success},
        {"new chest over another chest",
         [](SceneProto& p) {
             Floors(p, kWoodFloor, {5, 5}, {7, 7}, 1);
             // The same record does block a new chest: both would cover (6, 6), and no uuid is
             // being moved.
             p.furnitures.push_back(FurnitureRecord(500, kChest, {5, 5}));
         },
         0, kChest, {6, 6}, 0, false, R::FailFurniture},
        {"chest crossing the legal edge",
         [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {8, 8})); }, 0, kChest, {8, 8}, 0,
         true, R::FailPosition},
        {"campfire moved onto its own bare tile",
         [](SceneProto& p) { p.furnitures.push_back(FurnitureRecord(600, kCampfire, {3, 3})); }, 600, kCampfire, {3, 3},
         0, true, R::FailGround},
        {"campfire on a floor", [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {3, 3})); }, 0,
         kCampfire, {3, 3}, 0, true, R::FailGround},
        {"table beside a furniture still waiting for its uuid",
         [](SceneProto& p) { p.furnitures.push_back(FurnitureRecord(0, kTable, {2, 3})); }, 0, kTable, {2, 2}, 0, true,
         R::Success},
        {"table over a furniture still waiting for its uuid",
         [](SceneProto& p) { p.furnitures.push_back(FurnitureRecord(0, kTable, {2, 2})); }, 0, kTable, {2, 2}, 0, false,
         R::FailFurniture},
        {"table anywhere legal", Nothing, 0, kTable, {8, 1}, 2, true, R::Success},
        {"a structure without a row", Nothing, 0, 999, {4, 4}, 0, false, R::Unknow},
        {"a kind that is not placed", Nothing, 0, kStatue, {4, 4}, 0, false, R::Unknow},
    };
    engine::Log::Capture quiet;  // rows the table lacks are logged by its lookup
    for (const auto& c : cases) {
        const SceneVO scene = Home(c.placed);
        // No case expects FailMaterial, and the preview flag starts as the opposite of the
        // expected one, so both outputs must really be written.
        bool canPreview = !c.canPreview;
        BuildResult result = BuildResult::FailMaterial;
        // A new structure passes uuid 0, which is also what a record waiting for its uuid holds.
        // Such a record must still block and not be taken for the structure being moved; the table
        // placed over one at (2, 2) checks this.
        scene.BuildValidate(c.uuid, c.id, c.at, c.direction, canPreview, result);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(canPreview, c.canPreview) << c.name;
    }
}

// One search from a centre tile. The incoming result is an input too, since a success there ends
// the search before it starts.
struct SearchCase {
    const char* name;
    std::function<void(SceneProto&)> placed;
    int id;
    Int2 center;
    BuildResult incoming;
    // Number of rings, with the centre counted as the first: 1 tries the centre alone, and 3
    // reaches two tiles out.
    int iteration;
    Int2 position;
    int direction;
    bool canPreview;
    BuildResult result;
};

TEST_F(BuildRulesTest, TheRingSearchTakesTheFirstFitInWalkOrder) {
    using R = BuildResult;
    // When nothing fits, the position is the last tile walked, (6, 5) for three rings, while the
    // result belongs to the centre. The position therefore marks a fit only together with a
    // success.
    const std::vector<SearchCase> cases = {
        // Ring 2 around (4, 4) walks its upper row (6..3, 6) before its right column (6, 2..5).
        {"wall two rings out", [](SceneProto& p) {
             p.buildings.push_back(BuildingRecord(1, kWoodFloor, {6, 5}));
             // This tile is in the upper row and (6, 5) in the right column, so it wins although
             // it was added second.
             p.buildings.push_back(BuildingRecord(2, kWoodFloor, {3, 6}));
         },
         kWoodWall, {4, 4}, R::Unknow, 50, {3, 6}, 0, true, R::Success},
        {"the first fitting side of the tile", [](SceneProto& p) {
             Floors(p, kWoodFloor, {4, 4}, {4, 4}, 1);
             p.buildings.push_back(BuildingRecord(7, kWoodWall, {4, 4}, 0));
             // Sides are tried upwards from 0. With 0 and 1 taken, the search stops at 2.
             p.buildings.push_back(BuildingRecord(8, kWoodWall, {4, 4}, 1));
         },
         kWoodWall, {4, 4}, R::Unknow, 50, {4, 4}, 2, true, R::Success},
        {"nothing fits: the centre's result at the final tile", Nothing, kWoodWall, {4, 4}, R::Unknow, 3, {6, 5}, 0,
         false, R::FailFloor},
        {"one ring is the centre alone", Nothing, kWoodWall, {4, 4}, R::Unknow, 1, {4, 4}, 0, false, R::FailFloor},
        {"a floor on the centre", Nothing, kWoodFloor, {4, 4}, R::Unknow, 50, {4, 4}, 0, true, R::Success},
        {"a floor beside a taken centre", [](SceneProto& p) { p.buildings.push_back(BuildingRecord(1, kWoodFloor, {4, 4})); },
         kWoodFloor, {4, 4}, R::Unknow, 50, {3, 3}, 0, true, R::Success},
        {"an incoming success searches nothing", Nothing, kWoodFloor, {4, 4}, R::Success, 50, {4, 4}, 9, true,
         R::Success},
        {"no rings searches nothing", Nothing, kWoodFloor, {4, 4}, R::FailCount, 0, {4, 4}, 9, true, R::FailCount},
        {"a chest off the legal box finds the box", [](SceneProto& p) { Floors(p, kWoodFloor, {1, 1}, {2, 2}, 1); },
         kChest, {0, 0}, R::Unknow, 50, {1, 1}, 0, true, R::Success},
    };
    for (const auto& c : cases) {
        const SceneVO scene = Home(c.placed);
        // No fit yields (-1, -1) or side 9. When nothing is searched the position still becomes
        // the centre, while the direction keeps its 9 and the preview flag its true.
        Int2 position(-1, -1);
        int direction = 9;
        bool canPreview = true;
        BuildResult result = c.incoming;
        scene.BuildSearch(c.id, c.center, position, direction, canPreview, result, c.iteration);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
        EXPECT_EQ(direction, c.direction) << c.name;
        EXPECT_EQ(canPreview, c.canPreview) << c.name;
    }
}

TEST_F(BuildRulesTest, OnlyConfirmedStructuresCountAndTheIgnoredOneOnlyForBuildings) {
    const SceneVO scene = Home([](SceneProto& p) {
        Floors(p, kWoodFloor, {2, 2}, {2, 4}, 1);
        // Has no uuid yet, so the wood floors count as three and not four.
        p.buildings.push_back(BuildingRecord(0, kWoodFloor, {5, 5}));
        p.furnitures.push_back(FurnitureRecord(20, kTable, {6, 6}));
        p.furnitures.push_back(FurnitureRecord(21, kTable, {7, 7}));
        p.furnitures.push_back(FurnitureRecord(0, kTable, {7, 6}));
    });
    EXPECT_EQ(scene.GetStructureCount(kWoodFloor, 0), 3);
    // Uuid 2 belongs to one of the three floors, which leaves two.
    EXPECT_EQ(scene.GetStructureCount(kWoodFloor, 2), 2);
    EXPECT_EQ(scene.GetStructureCount(kTable, 0), 2);
    // Table 20 is still counted, because the uuid to ignore has no effect on furniture.
    EXPECT_EQ(scene.GetStructureCount(kTable, 20), 2);
    EXPECT_EQ(scene.GetStructureCount(kStoneFloor, 0), 0);
    engine::Log::Capture quiet;
    EXPECT_EQ(scene.GetStructureCount(999, 0), 0);
}

// Tiles are two units wide, so the index is (x - 1) / 2 rounded: 2 gives 0.5 and tile 0, while 4
// gives 1.5 and tile 2. Points on a border can thus fall to either neighbour.
TEST_F(BuildRulesTest, TilesAndWorldPointsConvertBothWays) {
    // Height plays no part in the index, and a value beyond the range of int stops at its limit.
    struct IndexCase {
        glm::vec3 world;
        Int2 tile;
    };
    // Halfway points go to the even tile.
    for (const auto& c : std::vector<IndexCase>{{{3.0f, 0.0f, 3.0f}, {1, 1}},
                                                {{2.0f, 5.0f, 4.0f}, {0, 2}},
                                                {{4.0f, 0.0f, 6.0f}, {2, 2}},
                                                {{-1.0f, 0.0f, 0.9f}, {-1, 0}},
                                                {{1e30f, 0.0f, -1e30f}, {INT_MAX, INT_MIN}}})
        EXPECT_EQ(SceneUtil::GetIndex(c.world), c.tile) << c.world.x << "," << c.world.z;

    // The middle of a square footprint is 2 * tile + size on each axis: size 1 gives 3 and 5, size
    // 2 gives 4 and 6.
    EXPECT_EQ(SceneUtil::GetPostion({1, 2}, 1), glm::vec3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(SceneUtil::GetPostion({1, 2}, 2), glm::vec3(4.0f, 0.0f, 6.0f));
    proto::Vector2Proto offset;
    offset.set_x(1.5f);
    offset.set_y(0.25f);
    // The offset starts at the low corner of the tile, not at its centre: 2 * 3 + 1.5 = 7.5 and 2
    // * 4 + 0.25 = 8.25. Its y goes to world z.
    EXPECT_EQ(SceneUtil::GetSpecificPostion({3, 4}, offset), glm::vec3(7.5f, 0.0f, 8.25f));

    // Sides are numbered 0 for low z, 1 for low x, 2 for high z and 3 for high x. The nearest side
    // wins and a tie goes to the lower number, so the centre gives 0 and the corner (6, 8) gives
    // 2.
    struct EdgeCase {
        glm::vec3 world;
        int side;
    };
    // Tile (2, 3) spans x 4..6 and z 6..8; its centre is (5, 7).
    for (const auto& c : std::vector<EdgeCase>{{{5.0f, 0.0f, 7.0f}, 0},
                                               {{5.0f, 9.0f, 6.1f}, 0},
                                               {{4.2f, 0.0f, 7.1f}, 1},
                                               {{5.2f, 0.0f, 7.9f}, 2},
                                               {{5.9f, 0.0f, 6.9f}, 3},
                                               {{6.0f, 0.0f, 8.0f}, 2}})
        EXPECT_EQ(SceneUtil::GetEdgeDirection({2, 3}, c.world), c.side) << c.world.x << "," << c.world.z;
}

}  // namespace
