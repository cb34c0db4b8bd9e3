/*
 * Supplies scene tests with a small, fixed set of configuration tables and with builders for the
 * records that refer to them. LoadSceneTables fills the config singletons, which are shared by the
 * whole process, and must run before code under test looks up one of these ids. The builders only
 * fill in protobuf records and check nothing against the tables, so a test can also build records
 * with unknown ids or illegal positions.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "config/FieldConfig.h"
#include "config/GearConfig.h"
#include "config/MonsterConfig.h"
#include "config/ProduceConfig.h"
#include "config/ResourceConfig.h"
#include "config/StructureConfig.h"
#include "framework/Int2.h"
#include "net/proto/Data.pb.h"
#include "scene/SceneProto.h"

namespace scene_test {

// Structure ids of the small table below.
inline constexpr int kWoodFloor = 11;     // base floor, level 1, with a model (HomeSceneTest packs it)
inline constexpr int kStoneFloor = 12;    // floor, level 2
inline constexpr int kWoodWall = 21;      // base wall, needs a level-1 floor
inline constexpr int kStoneWall = 22;     // "Wall", needs a level-2 floor
inline constexpr int kDoor = 31;          // base door
inline constexpr int kTable = 41;         // plain furniture, one tile, any ground, with a model
inline constexpr int kChest = 42;         // storage box, 2 by 2, on floors of level 1 or more
inline constexpr int kCampfire = 43;      // station, one tile, bare ground only
inline constexpr int kOddFurniture = 44;  // "Furniture" in capitals: a station record
inline constexpr int kStatue = 51;        // a kind that is not placed
// The edge row "1|1|8|8" is inclusive and leaves a border one tile wide: 8 by 8, or 64, of the 100
// tiles are legal.
inline constexpr int kHomeField = 101;    // 10 by 10, legal from (1, 1) to (8, 8)
inline constexpr int kForestField = 102;  // 6 by 6, all legal

// The JSON is literal text and cannot use the constants above, so an id changed in one place has
// to be changed in the other too.
inline void LoadSceneTables() {
    // placeGround is matched against a floor's level: the stone wall's 2 is met by kStoneFloor
    // (level 2) but not by kWoodFloor (level 1). The table's 0 takes any ground, and the
    // campfire's -1 takes bare ground only.
    StructureConfig::Instance().Initialize(R"({"structures":[
        {"id":11,"type":"base floor","level":1,"volume":1,"placeGround":-1,"model":"scene_test/floor_wood.model"},
        {"id":12,"type":"floor","level":2,"volume":1,"placeGround":-1,"model":"model/floor_stone"},
        {"id":21,"type":"base wall","level":1,"volume":1,"placeGround":1,"model":"model/wall_wood"},
        {"id":22,"type":"Wall","level":2,"volume":1,"placeGround":2,"model":"model/wall_stone"},
        {"id":31,"type":"base door","level":1,"volume":1,"placeGround":1,"model":"model/door"},
        {"id":41,"type":"furniture","level":1,"volume":1,"placeGround":0,"model":"scene_test/table.model"},
        {"id":42,"type":"Box","level":1,"volume":2,"placeGround":1,"max":2,"model":"model/chest"},
        {"id":43,"type":"produce","level":1,"volume":1,"placeGround":-1,"model":"model/campfire"},
        {"id":44,"type":"Furniture","level":1,"volume":1,"placeGround":0,"model":"model/odd"},
        {"id":51,"type":"statue","level":1,"volume":1,"placeGround":0,"model":"model/statue"}]})");
    // The 102 that opens specialbornposition is the forest's id, which ties the point 4|0|6 to
    // that field; 9|0|9 is the general one.
    FieldConfig::Instance().Initialize(R"({"fields":[
        {"id":101,"name":"Home","scenePath":"home/home_test.scene","isHome":true,"inWorld":true,
         "size":"10|10","edge":"1|1|8|8","bornposition":"9|0|9","specialbornposition":"102;4|0|6"},
        {"id":102,"name":"Forest","scenePath":"field/forest_test.scene","inWorld":true,"size":"6|6",
         "edge":"0|0|5|5","bornposition":"1|0|1"}]})");
    // Rows differ on purpose in letter case ("tree", "Tree") and in the optional fields they set;
    // only the box row has a bagid.
    ResourceConfig::Instance().Initialize(R"({"resources":[
        {"id":300001,"type":"tree","volume":2,"model":"model/pine","circle":0,"minimapicon":"icon/tree"},
        {"id":300003,"type":"bourock","volume":1,"model":"model/rock","circle":3.5},
        {"id":300009,"type":"Tree","volume":1,"model":"model/odd_tree"},
        {"id":300010,"type":"box","volume":1,"model":"model/crate","bagid":4}]})");
    // The two rows cover both forms of connectedRoomId: empty, and a list of two ids split by a
    // bar.
    GearConfig::Instance().Initialize(R"({"gears":[
        {"id":40001,"gearType":1,"volumn":3,"model":"model/elevator","isalwaysopen":1,"forwardOpenable":0,
         "backwardOpoenable":1,"connectedRoomId":""},
        {"id":40002,"gearType":2,"volumn":1,"model":"model/lock","connectedRoomId":"12|13"}]})");
    // Producer ids are structure ids: 43 is kCampfire, with fuel, and 44 is kOddFurniture,
    // without. kTable has no row here.
    ProduceConfig::Instance().Initialize(R"({"producers":[{"id":43,"type":"campfire","fuel":1},
        {"id":44,"type":"odd","fuel":0}]})");
    MonsterConfig::Instance().Initialize(R"({"monsters":[
        {"id":500,"name":"Walker","health":30,"model":"model/walker"},
        {"id":501,"name":"Runner","health":20,"model":"model/runner"}]})");
}

// Each call returns a new record, so a test may alter one without affecting others.
inline std::shared_ptr<proto::BuildingProto> BuildingRecord(int64_t uuid, int id, Int2 at,
                                                            int direction = 0) {
    auto record = std::make_shared<proto::BuildingProto>();
    record->set_uuid(uuid);
    record->set_id(id);
    *record->mutable_position() = at.ToProto();
    record->set_direction(direction);
    return record;
}

inline std::shared_ptr<proto::FurnitureProto> FurnitureRecord(int64_t uuid, int id, Int2 at,
                                                              int direction = 0) {
    auto record = std::make_shared<proto::FurnitureProto>();
    record->set_uuid(uuid);
    record->set_id(id);
    *record->mutable_position() = at.ToProto();
    record->set_direction(direction);
    return record;
}

// Takes no direction, unlike buildings and furniture.
inline std::shared_ptr<proto::ResourceProto> ResourceRecord(int64_t uuid, int id, Int2 at) {
    auto record = std::make_shared<proto::ResourceProto>();
    record->set_uuid(uuid);
    record->set_id(id);
    *record->mutable_position() = at.ToProto();
    return record;
}

// Sets no position; a test that needs one has to add it to the returned record.
inline std::shared_ptr<proto::GearProto> GearRecord(int64_t uuid, int id, int state = 0) {
    auto record = std::make_shared<proto::GearProto>();
    record->set_uuid(uuid);
    record->set_id(id);
    record->set_state(state);
    return record;
}

// Floors of one id on every tile of the inclusive rectangle, with uuids from `firstUuid` on.
inline void Floors(SceneProto& proto, int id, Int2 from, Int2 to, int64_t firstUuid) {
    // Runs through y within each x and appends to the floors already there. From (1, 1) to (2, 3)
    // with firstUuid 100, the tiles (1, 1) to (1, 3) get 100 to 102 and (2, 1) to (2, 3) get 103
    // to 105. The counter is a copy, so the caller must skip the used uuids itself. Corners given
    // in reverse order add nothing.
    for (int x = from.x; x <= to.x; ++x)
        for (int y = from.y; y <= to.y; ++y)
            proto.buildings.push_back(BuildingRecord(firstUuid++, id, {x, y}));
}

}  // namespace scene_test
