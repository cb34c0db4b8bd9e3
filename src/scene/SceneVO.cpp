/*
 * Holds a scene's content twice: in tables by uuid, and on a grid of tiles that list the records
 * standing on them. The constructor sizes the grid from the field row and then enters the received
 * records. Later additions, moves and removals keep table and tiles in step and announce
 * themselves by uuid. Placement questions are passed to BuildRules, which reads this model.
 */
#include "scene/SceneVO.h"

#include <algorithm>

#include "config/FieldConfig.h"
#include "entity/build/StructureUtil.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "scene/BuildRules.h"

namespace {
constexpr int32_t kSignalTower = 1000411;

void Announce(const char* event, int64_t uuid) {
    BroadcastEvent::Dispatch(event, Args{uuid});
}
}  // namespace

SceneVO::SceneVO(SceneProto proto) : m_Proto(std::move(proto)) {
    m_Field = FieldConfig::Instance().GetItem(m_Proto.id);
    if (m_Field) {
        const Int2 size = m_Field->GetSize();
        // The sides are checked before they are multiplied and reserved, so a bad row cannot ask
        // for a huge grid.
        if (size.x < 0 || size.y < 0 || size.x > kMaxSide || size.y > kMaxSide) {
            Debugger::LogErrorFormat("SceneVO: field {0} has an unusable size {1}; it gets no tiles", m_Proto.id,
                                     size.ToString());
        } else {
            m_Width = size.x;
            m_Length = size.y;
        }
        m_Box = m_Field->GetGridBox();
    }
    m_Tiles.reserve(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Length));
    // Column by column, y running fastest: GetTile and ApplyFootprint compute their index from
    // this order. With a length of 50, tile (2, 3) is at 2 * 50 + 3 = 103.
    for (int x = 0; x < m_Width; ++x)
        for (int y = 0; y < m_Length; ++y) m_Tiles.emplace_back(Int2(x, y));

    // The tiles must exist by now, as each call writes its footprint into them. Monsters and
    // corpses are not entered here; they stay in the stored SceneProto.
    for (const auto& record : m_Proto.resources) AddResource(record, true);
    for (const auto& record : m_Proto.buildings) AddBuilding(record, true);
    for (const auto& record : m_Proto.furnitures) AddFurniture(record, true);
    for (const auto& record : m_Proto.gears) AddGear(record, true);
}

// Null outside the grid. The pointer leads into m_Tiles itself, so it is good only as long as the
// model.
const TileVO* SceneVO::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Length) return nullptr;
    return &m_Tiles[static_cast<size_t>(x) * static_cast<size_t>(m_Length) + static_cast<size_t>(y)];
}

bool SceneVO::IsIllegal(int x, int y) const {
    if (!GetTile(x, y)) return true;
    // Both edges of the box are legal: with left 2 and right 5, columns 2 and 5 pass while 1 and 6
    // do not.
    return x < m_Box.left || x > m_Box.right || y < m_Box.back || y > m_Box.front;
}

glm::vec3 SceneVO::GetPlayerBornPos(int fromMapId) const {
    return m_Field ? m_Field->GetPlayerBornPosition(fromMapId) : glm::vec3(0.0f);
}

// The config row decides which table is counted, and an unknown id counts 0. Pieces with uuid 0
// stand on tiles without a table entry, so they are not counted.
int SceneVO::GetStructureCount(int id, int64_t ignore) const {
    const auto row = StructureConfig::Instance().GetItem(id);
    if (!row) return 0;
    int count = 0;
    if (StructureUtil::IsBuilding(row->type)) {
        for (const auto& [uuid, building] : m_Buildings)
            if (building->id() == id && (ignore == 0 || uuid != ignore)) ++count;
        return count;
    }
    for (const auto& [uuid, furniture] : m_Furnitures)
        if (furniture->id() == id) ++count;
    return count;
}

// A second record under a uuid already held is bad input: it is logged and left out. The same record again
// changes nothing.
template <class T>
bool SceneVO::CanEnter(const UuidTable<T>& table, const std::shared_ptr<T>& record, const char* kind) const {
    const auto held = table.Find(record->uuid());
    if (!held) return true;
    // Records are compared by pointer. AddResource wraps its wire record anew on each call, so
    // entering the same wire record twice is reported as a second one.
    if (held != record)
        Debugger::LogWarningFormat("SceneVO: a second {0} with uuid {1} is left out", kind, record->uuid());
    return false;
}

void SceneVO::AddResource(const std::shared_ptr<proto::ResourceProto>& record, bool dispatch) {
    if (!record) return;
    auto resource = std::make_shared<ResourceVO>(record);
    if (!CanEnter(m_Resources, resource, "resource")) return;
    m_Resources.Set(resource->uuid(), resource);
    TileAdd(resource);
    if (dispatch) Announce(EventConst::SCENE_ADD_RESOURCE, resource->uuid());
}

void SceneVO::AddBuilding(const std::shared_ptr<proto::BuildingProto>& record, bool dispatch) {
    if (record) AddBuilding(StructureUtil::Create(record), dispatch);
}

// A building with uuid 0 takes up its tiles but gets neither a table entry nor an announcement.
// RemoveBuilding cannot find it, so whoever added it must hand the same record to TileRemove.
void SceneVO::AddBuilding(const std::shared_ptr<BuildingVO>& record, bool dispatch) {
    if (!record) return;
    const int64_t uuid = record->uuid();
    if (uuid != 0 && !CanEnter(m_Buildings, record, "building")) return;
    // Tiles and table are both filled before the announcement, so a listener finds the building
    // complete.
    TileAdd(record);
    if (uuid == 0) return;
    m_Buildings.Set(uuid, record);
    if (dispatch) Announce(EventConst::SCENE_ADD_BUILDING, uuid);
}

void SceneVO::AddFurniture(const std::shared_ptr<proto::FurnitureProto>& record, bool dispatch) {
    if (record) AddFurniture(StructureUtil::Create(record), dispatch);
}

// Follows the same rule as a building: uuid 0 means tiles only, without table entry or
// announcement.
void SceneVO::AddFurniture(const std::shared_ptr<FurnitureVO>& record, bool dispatch) {
    if (!record) return;
    const int64_t uuid = record->uuid();
    if (uuid != 0 && !CanEnter(m_Furnitures, record, "furniture")) return;
    TileAdd(record);
    if (uuid == 0) return;
    m_Furnitures.Set(uuid, record);
    if (dispatch) Announce(EventConst::SCENE_ADD_FURNITURE, uuid);
}

void SceneVO::AddGear(const std::shared_ptr<proto::GearProto>& record, bool dispatch) {
    if (record) AddGear(std::make_shared<GearVO>(record), dispatch);
}

void SceneVO::AddGear(const std::shared_ptr<GearVO>& record, bool dispatch) {
    if (!record) return;
    const int64_t uuid = record->uuid();
    // Unlike a building or furniture, a gear with uuid 0 is still stored, under key 0, and
    // announced after the error is logged.
    if (uuid == 0) {
        Debugger::LogError("地堡机关传回来的uuid为0！");
        if (m_Gears.Contains(0)) Debugger::LogWarning("SceneVO: a second gear with uuid 0 replaces the first");
    } else if (!CanEnter(m_Gears, record, "gear")) {
        return;
    }
    m_Gears.Set(uuid, record);
    TileAdd(record);
    if (dispatch) Announce(EventConst::SCENE_ADD_GEAR, uuid);
}

template <class T>
void SceneVO::Remove(UuidTable<T>& table, int64_t uuid, const char* event) {
    if (!table.Contains(uuid)) return;
    // Announced first, so that listeners can still look the record up by its uuid and find it on
    // its tiles.
    Announce(event, uuid);
    // A listener may have taken it out already.
    if (auto record = table.Remove(uuid)) TileRemove(record);
}

void SceneVO::RemoveResource(int64_t uuid) {
    Remove(m_Resources, uuid, EventConst::SCENE_REMOVE_RESOURCE);
}

void SceneVO::RemoveBuilding(int64_t uuid) {
    Remove(m_Buildings, uuid, EventConst::SCENE_REMOVE_BUILDING);
}

void SceneVO::RemoveFurniture(int64_t uuid) {
    Remove(m_Furnitures, uuid, EventConst::SCENE_REMOVE_FURNITURE);
}

void SceneVO::RemoveGear(int64_t uuid) {
    Remove(m_Gears, uuid, EventConst::SCENE_REMOVE_GEAR);
}

// The tables are tried in turn and only the first that holds the uuid loses it. Gears are not
// searched; they go through RemoveGear.
void SceneVO::RemoveEntity(int64_t uuid) {
    if (m_Resources.Contains(uuid))
        RemoveResource(uuid);
    else if (m_Buildings.Contains(uuid))
        RemoveBuilding(uuid);
    else if (m_Furnitures.Contains(uuid))
        RemoveFurniture(uuid);
}

// A new tile, or a new side for a piece that stands on one, moves the footprint; otherwise only the record
// changes.
template <class T>
void SceneVO::Update(UuidTable<T>& table, int64_t uuid, Int2 position, int direction, const char* event) {
    const auto record = table.Find(uuid);
    if (!record) return;
    const bool moves = record->position() != position || record->direction() != direction;
    // The footprint is worked out from the record's current position, so the old tiles must be
    // cleared before the position changes. A piece of volume 2 going from x 3 to x 4 leaves
    // columns 3 and 4, then enters 4 and 5. Clearing after the change would leave it listed on
    // column 3.
    if (moves) TileRemove(record);
    record->setPosition(position);
    record->setDirection(direction);
    if (moves) TileAdd(record);
    // Sent even when neither tile nor side changed; an unknown uuid has already returned without
    // any event.
    Announce(event, uuid);
}

void SceneVO::UpdateBuilding(int64_t uuid, Int2 position, int direction) {
    Update(m_Buildings, uuid, position, direction, EventConst::SCENE_UPDATE_BUILDING);
}

void SceneVO::UpdateFurniture(int64_t uuid, Int2 position, int direction) {
    Update(m_Furnitures, uuid, position, direction, EventConst::SCENE_UPDATE_FURNITURE);
}

void SceneVO::UpdateGear(int64_t uuid, Int2 position, int direction) {
    Update(m_Gears, uuid, position, direction, EventConst::SCENE_UPDATE_GEAR);
}

void SceneVO::TileAdd(const std::shared_ptr<LocatorVO>& record) {
    ApplyFootprint(record, true);
}

void SceneVO::TileRemove(const std::shared_ptr<LocatorVO>& record) {
    ApplyFootprint(record, false);
}

// Only the part of the footprint inside the legal box is walked, so a wild position or size costs nothing.
void SceneVO::ApplyFootprint(const std::shared_ptr<LocatorVO>& record, bool add) {
    if (!record) return;
    // Worked in 64 bits, because a position near the int limit plus the volume would overflow an
    // int.
    const int64_t volume = record->volume();
    if (volume <= 0) return;
    const Int2 at = record->position();
    const int64_t x = at.x;
    const int64_t y = at.y;
    // Only a warning on adding: the part that does lie inside the grid and the box is still
    // entered.
    if (add && (x < 0 || y < 0 || x + volume > m_Width || y + volume > m_Length))
        Debugger::LogWarningFormat("SceneVO: record {0} at {1} with volume {2} leaves the grid", record->uuid(),
                                   at.ToString(), volume);
    // The footprint is cut to the box and to the grid. With left 2, right 20 and width 30, x 1 and
    // volume 3 cover columns 1 to 3, of which 2 and 3 remain. Where nothing remains, from exceeds
    // to and the loops do not run.
    const int64_t fromX = std::max<int64_t>(x, std::max(m_Box.left, 0));
    const int64_t toX = std::min<int64_t>({x + volume - 1, m_Box.right, m_Width - 1});
    const int64_t fromY = std::max<int64_t>(y, std::max(m_Box.back, 0));
    const int64_t toY = std::min<int64_t>({y + volume - 1, m_Box.front, m_Length - 1});
    for (int64_t tx = fromX; tx <= toX; ++tx) {
        for (int64_t ty = fromY; ty <= toY; ++ty) {
            // Indexed without a bounds check, which holds only because the ranges above were cut
            // to the grid.
            auto& tile = m_Tiles[static_cast<size_t>(tx * m_Length + ty)];
            if (add)
                tile.Add(record);
            else
                tile.Remove(record);
        }
    }
}

// Only the one furniture id switches the chat service on; its counterpart below tests the same id
// to switch it off.
void SceneVO::CheckStartChatService(const FurnitureVO& furniture) {
    if (furniture.id() == kSignalTower) Account::Instance().StartChatService();
}

void SceneVO::CheckStopChatService(const FurnitureVO& furniture) {
    if (furniture.id() == kSignalTower) Account::Instance().StopChatService();
}

// The rules object lives for this one call and only reads the model; the verdict comes back
// through the two references.
void SceneVO::BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                            BuildResult& buildResult) const {
    BuildRules(*this).BuildValidate(uuid, id, position, direction, canPreview, buildResult);
}

// Position and direction are references here, while BuildValidate takes them by value: a search
// can answer with another tile or side than it was given.
void SceneVO::BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                          BuildResult& buildResult, int iteration) const {
    BuildRules(*this).BuildSearch(id, center, position, direction, canPreview, buildResult, iteration);
}

void SceneVO::ValidateSearchedTile(int id, Int2 position, int& direction, bool& canPreview,
                                   BuildResult& buildResult) const {
    BuildRules(*this).ValidateSearchedTile(id, position, direction, canPreview, buildResult);
}

void SceneVO::BuildFloorValidate(Int2 position, bool& canPreview, BuildResult& buildResult) const {
    BuildRules(*this).BuildFloorValidate(position, canPreview, buildResult);
}

void SceneVO::BuildEdgeValidate(const StructureDD& structure, Int2 position, int direction, bool& canPreview,
                                BuildResult& buildResult) const {
    BuildRules(*this).BuildEdgeValidate(structure, position, direction, canPreview, buildResult);
}

// Takes no direction, unlike the edge check, so the side the caller has in mind plays no part.
void SceneVO::BuildFurnitureValidate(int64_t uuid, const StructureDD& structure, Int2 position,
                                     bool& canPreview, BuildResult& buildResult) const {
    BuildRules(*this).BuildFurnitureValidate(uuid, structure, position, canPreview, buildResult);
}
