/*
 * Builds scene models from wire records and checks three views of them: the uuid tables, the tile
 * grid and the broadcast events. Constructing a SceneVO files the records, fills their tiles and
 * raises the add events, so a listener has to be registered before the model exists. Later calls
 * add, move or remove single records, and the recorder notes whether the model still held a record
 * when its event came. Bad records and bad field sizes are fed in as well, to show what is
 * dropped, what is kept without tiles and what is logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/SingletonRegistry.h"
#include "support/game/GameTestSupport.h"
#include "game/ProduceVO.h"
#include "scene/FriendSceneVO.h"
#include "scene/HomeboxVO.h"
#include "scene/SceneVO.h"
#include "support/scene/SceneTables.h"

namespace {

using namespace scene_test;
using game_test::EventRecorder;

// Every scene event in the order raised, as "event uuid" texts, with what the model held at that moment.
class SceneEvents {
public:
    // Takes the address of the test's model pointer rather than the model, because the recorder is
    // made first. While that pointer is null, as during construction, events are logged with held
    // false.
    explicit SceneEvents(const SceneVO* const* model) : m_Model(model) {
        for (const char* name : kNames) BroadcastEvent::Register(name, {this, &SceneEvents::On});
    }
    // The handlers carry a raw this pointer, so they must come off before the recorder goes out of
    // scope. Registering and unregistering walk the same name list to stay matched.
    ~SceneEvents() {
        for (const char* name : kNames) BroadcastEvent::Unregister(name, {this, &SceneEvents::On});
    }
    std::vector<std::string> log;
    // Whether the uuid was in its table when its event came.
    std::vector<bool> held;

private:
    static constexpr const char* kNames[] = {
        EventConst::SCENE_ADD_RESOURCE,    EventConst::SCENE_REMOVE_RESOURCE,  EventConst::SCENE_ADD_BUILDING,
        EventConst::SCENE_REMOVE_BUILDING, EventConst::SCENE_UPDATE_BUILDING,  EventConst::SCENE_ADD_FURNITURE,
        EventConst::SCENE_REMOVE_FURNITURE, EventConst::SCENE_UPDATE_FURNITURE, EventConst::SCENE_ADD_GEAR,
        EventConst::SCENE_REMOVE_GEAR};
    // Runs inside the dispatch, so the tables are read exactly as they stand when the event is
    // raised. The uuid is looked for in all four tables, since the event's kind is not known here.
    void On(const Args& args) {
        const int64_t uuid = args[0].GetLong();
        log.push_back(std::to_string(uuid));
        const SceneVO* model = *m_Model;
        held.push_back(model && (model->resources().Contains(uuid) || model->buildings().Contains(uuid) ||
                                 model->furnitures().Contains(uuid) || model->gears().Contains(uuid)));
    }
    const SceneVO* const* m_Model;
};

class SceneVOTest : public ::testing::Test {
protected:
    // Both the singletons and the broadcast handlers are global, so they are cleared on both sides
    // of a test to keep one from hearing another.
    void SetUp() override {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        LoadSceneTables();
    }
    void TearDown() override {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
    }
    // Null until a test points it at its model; SceneEvents reads it through its address.
    const SceneVO* current = nullptr;
};

TEST_F(SceneVOTest, ReceivedRecordsTakeTheirSlotsAndAreAnnouncedInListOrder) {
    SceneEvents events(&current);
    SceneProto proto;
    proto.id = kHomeField;
    proto.resources.push_back(ResourceRecord(1, 300001, {2, 2}));
    proto.buildings.push_back(BuildingRecord(2, kWoodFloor, {3, 4}));
    proto.buildings.push_back(BuildingRecord(3, kWoodWall, {3, 4}, 2));
    proto.furnitures.push_back(FurnitureRecord(4, kChest, {5, 5}));
    proto.furnitures.push_back(FurnitureRecord(5, kCampfire, {7, 1}));
    proto.gears.push_back(GearRecord(6, 40001));
    const SceneVO scene(std::move(proto));

    // All of these come from the constructor: resources first, then buildings, furniture and
    // gears, with list order kept inside each group.
    EXPECT_EQ(events.log, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(scene.width(), 10);
    EXPECT_EQ(scene.length(), 10);
    EXPECT_EQ(scene.tiles().size(), 100u);
    // Tiles lie in one flat array with the first coordinate as the major one: (3, 4) on a grid of
    // 10 is index 34.
    EXPECT_EQ(scene.tiles()[3 * 10 + 4].position, Int2(3, 4));

    const TileVO& floor = *scene.GetTile(3, 4);
    EXPECT_EQ(floor.m_Floor, scene.buildings().Find(2));
    // The wall's direction, 2, is also the index of the side it takes on its tile.
    EXPECT_EQ(floor.m_Walls[2], scene.buildings().Find(3));
    EXPECT_EQ(floor.floorLevel(), 1);
    EXPECT_FALSE(floor.isEmpty());
    EXPECT_FALSE(floor.IsEmptyEdge(2));
    EXPECT_TRUE(floor.IsEmptyEdge(0));
    // Sides run from 0 to 3. Any other number reads as not empty, so nothing can be placed on a
    // side that does not exist.
    EXPECT_FALSE(floor.IsEmptyEdge(4));
    EXPECT_FALSE(floor.IsEmptyEdge(-1));
    EXPECT_TRUE(scene.GetTile(3, 5)->isEmpty());  // the wall is not seen from across its side

    // The chest takes two tiles each way from its position, which acts as the low corner: (5, 5)
    // to (6, 6). The tile at (7, 6) is the first one past it.
    for (const Int2 at : {Int2(5, 5), Int2(5, 6), Int2(6, 5), Int2(6, 6)})
        EXPECT_EQ(scene.GetTile(at)->m_Furniture, scene.furnitures().Find(4)) << at.ToString();
    EXPECT_FALSE(scene.GetTile(7, 6)->hasFurniture());
    EXPECT_TRUE(scene.GetTile(2, 2)->isEmpty());  // resources and gears take no tiles

    // The record class follows the structure row.
    EXPECT_NE(std::dynamic_pointer_cast<HomeboxVO>(scene.furnitures().Find(4)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ProduceVO>(scene.furnitures().Find(5)), nullptr);
    EXPECT_EQ(scene.GetPlayerBornPos(102), glm::vec3(4.0f, 0.0f, 6.0f));
}

TEST_F(SceneVOTest, AdditionsAnnounceAfterRemovalsBeforeAndUpdatesMoveOnlyWhatMoves) {
    SceneEvents events(&current);
    SceneProto proto;
    proto.id = kHomeField;
    // Uuids are counted up from 10, so the floor on (2, 2) is building 10, which is removed
    // further down.
    Floors(proto, kWoodFloor, {2, 2}, {3, 2}, 10);
    proto.buildings.push_back(BuildingRecord(20, kWoodWall, {2, 2}, 0));
    proto.furnitures.push_back(FurnitureRecord(30, kTable, {4, 4}));
    proto.resources.push_back(ResourceRecord(40, 300003, {6, 6}));
    proto.gears.push_back(GearRecord(50, 40002));
    SceneVO scene(std::move(proto));
    // The pointer can be set only now that the model exists. The events of the construction are
    // cleared so that the lists hold just the changes that follow.
    current = &scene;
    events.log.clear();
    events.held.clear();

    // A structure placed locally takes its tiles only.
    auto pending = std::make_shared<FurnitureVO>(FurnitureRecord(0, kTable, {7, 7}));
    // With true as the second argument the record takes its tile but enters no table and raises no
    // event; uuid 0 is absent from the log below.
    scene.AddFurniture(pending, true);
    EXPECT_EQ(scene.GetTile(7, 7)->m_Furniture, pending);
    EXPECT_TRUE(scene.furnitures().Find(0) == nullptr);

    scene.UpdateFurniture(30, {4, 4}, 3);  // a new facing on the same tile
    EXPECT_EQ(scene.furnitures().Find(30)->direction(), 3);
    EXPECT_NE(scene.GetTile(4, 4)->m_Furniture, nullptr);
    // Moving the table frees (4, 4) and takes (5, 4), so a tile never keeps a record that has gone
    // elsewhere.
    scene.UpdateFurniture(30, {5, 4}, 3);
    EXPECT_FALSE(scene.GetTile(4, 4)->hasFurniture());
    EXPECT_EQ(scene.GetTile(5, 4)->m_Furniture->uuid(), 30);
    // The tile stays the same here, yet the wall must leave side 0 before it takes side 1, or both
    // would read as occupied.
    scene.UpdateBuilding(20, {2, 2}, 1);  // an edge piece turning changes sides
    EXPECT_TRUE(scene.GetTile(2, 2)->IsEmptyEdge(0));
    EXPECT_FALSE(scene.GetTile(2, 2)->IsEmptyEdge(1));
    EXPECT_EQ(scene.buildings().Find(20)->proto()->direction(), 1);

    scene.RemoveBuilding(999);  // unknown: nothing
    scene.RemoveEntity(50);     // gears are not searched
    EXPECT_TRUE(scene.gears().Contains(50));
    // RemoveEntity finds the floor by uuid without being told its kind, and clears its tile along
    // with its table entry.
    scene.RemoveEntity(10);
    EXPECT_FALSE(scene.GetTile(2, 2)->hasFloor());
    scene.RemoveResource(40);
    scene.RemoveGear(50);
    EXPECT_TRUE(scene.gears().empty());

    // Two updates of furniture 30, one of building 20, then the removals of 10, 40 and 50. The
    // unknown 999 and the RemoveEntity call for gear 50 left no trace.
    EXPECT_EQ(events.log, (std::vector<std::string>{"30", "30", "20", "10", "40", "50"}));
    EXPECT_EQ(events.held, (std::vector<bool>(6, true)));  // removals are announced while still held
}

TEST_F(SceneVOTest, BadRecordsAreLoggedAndLeftOutWithoutHarm) {
    SceneEvents events(&current);
    SceneProto proto;
    proto.id = kHomeField;
    proto.buildings.push_back(BuildingRecord(1, kWoodFloor, {2, 2}));
    proto.buildings.push_back(BuildingRecord(1, kWoodFloor, {6, 6}));          // a uuid already held
    // The record is still kept and announced; it just gets no tiles.
    proto.buildings.push_back(BuildingRecord(2, kWoodFloor, {-5, 2000000000}));  // off the grid
    proto.buildings.push_back(BuildingRecord(3, kWoodWall, {4, 4}, 7));        // a side that does not exist
    proto.furnitures.push_back(FurnitureRecord(4, 999, {3, 3}));               // no row
    // At two tiles each way it reaches (9, 9), past the legal edge but still on the grid, so it is
    // placed all the same.
    proto.furnitures.push_back(FurnitureRecord(5, kChest, {8, 8}));            // crosses the legal edge
    proto.buildings.push_back(nullptr);
    proto.gears.push_back(GearRecord(0, 40001));
    proto.gears.push_back(GearRecord(0, 40002));  // a second gear without a uuid replaces the first
    engine::Log::Capture log;
    const SceneVO scene(std::move(proto));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a second building with uuid 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "leaves the grid"));
    // The Chinese text reports a gear that came back with uuid 0. It is logged as an error, but
    // the gear is still taken in.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "地堡机关传回来的uuid为0！"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a second gear with uuid 0"));
    EXPECT_TRUE(scene.GetTile(6, 6)->isEmpty());
    // Buildings 1, 2 and 3 remain: the repeated 1 and the null record are left out, while a bad
    // position or side costs a building its tiles only.
    EXPECT_EQ(scene.buildings().size(), 3u);
    EXPECT_TRUE(scene.GetTile(4, 4)->isEmpty());
    EXPECT_FALSE(scene.furnitures().Contains(4));
    EXPECT_EQ(scene.GetTile(8, 8)->m_Furniture, scene.furnitures().Find(5));
    EXPECT_EQ(scene.gears().Find(0)->id(), 40002);
    // Both gears are announced although the second replaces the first. Furniture 4 is missing
    // because no record could be made without a row.
    EXPECT_EQ(events.log, (std::vector<std::string>{"1", "2", "3", "5", "0", "0"}));

    // A slot is cleared only by the record it holds.
    auto stranger = std::make_shared<BuildingVO>(BuildingRecord(77, kWoodFloor, {2, 2}));
    const_cast<SceneVO&>(scene).TileRemove(stranger);
    EXPECT_TRUE(scene.GetTile(2, 2)->hasFloor());
}

TEST_F(SceneVOTest, FieldsWithoutUsableSizesGiveGridsWithoutTiles) {
    // The size text reads width first: "4|3" is 4 wide and 3 long.
    struct FieldCase {
        const char* size;
        const char* edge;
        int width;
        int length;
        bool originLegal;
    };
    const std::vector<FieldCase> cases = {
        {"", "", 0, 0, false},                // no size: no tiles, nothing legal
        {"4|3", "", 4, 3, true},              // no edge: only (0, 0) is legal
        {"4|x", "0|0|3|2", 0, 0, false},      // malformed: logged, reads as zero
        {"5000|5000", "0|0|9|9", 0, 0, false},  // larger than any field
        {"-2|6", "0|0|1|1", 0, 0, false},
    };
    for (const auto& c : cases) {
        // The field table is rewritten for each case with the one row 7, whose size and edge texts
        // are spliced into the JSON.
        FieldConfig::Instance().Initialize(std::string(R"({"fields":[{"id":7,"size":")") + c.size +
                                           R"(","edge":")" + c.edge + R"("}]})");
        engine::Log::Capture quiet;
        SceneProto proto;
        proto.id = 7;
        // Placed at the origin, which is off the grid in the cases without tiles. It must still be
        // found in its table.
        proto.furnitures.push_back(FurnitureRecord(1, kTable, {0, 0}));
        const SceneVO scene(std::move(proto));
        EXPECT_EQ(scene.width(), c.width) << c.size;
        EXPECT_EQ(scene.length(), c.length) << c.size;
        EXPECT_EQ(!scene.IsIllegal(0, 0), c.originLegal) << c.size;
        // Holds in the 4 by 3 case too: the tile exists there, but without an edge nothing beyond
        // the origin is legal.
        EXPECT_TRUE(scene.IsIllegal(1, 0)) << c.size;
        EXPECT_TRUE(scene.furnitures().Contains(1)) << c.size;
    }
}

TEST_F(SceneVOTest, AFriendsHomeStartsNoChatService) {
    SceneProto proto;
    proto.id = kHomeField;
    FriendSceneVO home(std::move(proto), 3, 1, 88);
    EXPECT_EQ(home.helpCount, 3);
    EXPECT_EQ(home.friendHelpCount, 1);
    EXPECT_EQ(home.friendUuid, 88);
    EventRecorder started("start_chat_service");
    // The same record goes to both scene kinds, so the differing event counts come from the
    // scene's class and not from the structure.
    const FurnitureVO tower(FurnitureRecord(9, 1000411, {2, 2}));
    home.CheckStartChatService(tower);
    EXPECT_EQ(started.count(), 0u);
    SceneVO own(SceneProto{});
    own.CheckStartChatService(tower);
    EXPECT_EQ(started.count(), 1u);
}

}  // namespace
