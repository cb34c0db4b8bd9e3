#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "config/FieldDD.h"
#include "config/StructureDD.h"
#include "framework/GridBox.h"
#include "framework/Int2.h"
#include "net/proto/Data.pb.h"
#include "scene/BuildResult.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"
#include "scene/GearVO.h"
#include "scene/ResourceVO.h"
#include "scene/SceneDD.h"
#include "scene/SceneProto.h"
#include "scene/TileVO.h"
#include "scene/UuidTable.h"

// What the current scene holds: the field's tile grid and the resources, buildings, furniture and gears by
// server uuid, with the received monsters and corpses. Every change to placed content goes through here
// and is announced on the event bus with the record's uuid: additions and updates after the change,
// removals before it. A structure placed locally has uuid 0: it takes its tiles but enters no table.
class SceneVO {
public:
    // Enters (and announces) every received record. The grid is the field's size; a field without a row
    // or with an unusable size has no tiles.
    explicit SceneVO(SceneProto proto);
    virtual ~SceneVO() = default;
    SceneVO(const SceneVO&) = delete;
    SceneVO& operator=(const SceneVO&) = delete;

    // The largest grid side taken from a field row.
    static constexpr int kMaxSide = 1024;

    const SceneDD& data() const { return m_Data; }
    int width() const { return m_Width; }
    int length() const { return m_Length; }
    // Tile (x, y) is element x * length + y.
    const std::vector<TileVO>& tiles() const { return m_Tiles; }
    // Null outside the grid.
    const TileVO* GetTile(int x, int y) const;
    const TileVO* GetTile(Int2 position) const { return GetTile(position.x, position.y); }
    const UuidTable<ResourceVO>& resources() const { return m_Resources; }
    const UuidTable<BuildingVO>& buildings() const { return m_Buildings; }
    const UuidTable<FurnitureVO>& furnitures() const { return m_Furnitures; }
    const UuidTable<GearVO>& gears() const { return m_Gears; }
    const SceneProto& proto() const { return m_Proto; }
    // The row of proto().id; null when the field table lacks it.
    const std::shared_ptr<const FieldDD>& field() const { return m_Field; }

    // Outside the grid or outside the field's legal box.
    bool IsIllegal(int x, int y) const;
    bool IsIllegal(Int2 position) const { return IsIllegal(position.x, position.y); }
    // Where the player starts, chosen by the field the player came from.
    glm::vec3 GetPlayerBornPos(int fromMapId) const;
    // Confirmed structures of that id: buildings (less the one with uuid `ignore`, when not 0) for a
    // building kind, else furniture; 0 without a row.
    int GetStructureCount(int id, int64_t ignore) const;

    void AddResource(const std::shared_ptr<proto::ResourceProto>& record, bool dispatch);
    void AddBuilding(const std::shared_ptr<proto::BuildingProto>& record, bool dispatch);
    void AddBuilding(const std::shared_ptr<BuildingVO>& record, bool dispatch);
    // The record class follows the structure row; nothing for a record without a row.
    void AddFurniture(const std::shared_ptr<proto::FurnitureProto>& record, bool dispatch);
    void AddFurniture(const std::shared_ptr<FurnitureVO>& record, bool dispatch);
    void AddGear(const std::shared_ptr<proto::GearProto>& record, bool dispatch);
    void AddGear(const std::shared_ptr<GearVO>& record, bool dispatch);
    void RemoveResource(int64_t uuid);
    void RemoveBuilding(int64_t uuid);
    void RemoveFurniture(int64_t uuid);
    void RemoveGear(int64_t uuid);
    // From the first of resources, buildings and furniture that holds the uuid; gears are not searched.
    void RemoveEntity(int64_t uuid);
    void UpdateBuilding(int64_t uuid, Int2 position, int direction);
    void UpdateFurniture(int64_t uuid, Int2 position, int direction);
    void UpdateGear(int64_t uuid, Int2 position, int direction);
    // The legal tiles of the record's footprint take (or drop) it.
    void TileAdd(const std::shared_ptr<LocatorVO>& record);
    void TileRemove(const std::shared_ptr<LocatorVO>& record);

    // The signal tower (furniture 1000411) starts and stops the chat service; nothing calls these yet.
    virtual void CheckStartChatService(const FurnitureVO& furniture);
    virtual void CheckStopChatService(const FurnitureVO& furniture);

    // Placement rules (BuildRules): `uuid` is the structure being moved, 0 for a new one.
    void BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                       BuildResult& buildResult) const;
    void BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                     BuildResult& buildResult, int iteration) const;
    void ValidateSearchedTile(int id, Int2 position, int& direction, bool& canPreview,
                              BuildResult& buildResult) const;
    void BuildFloorValidate(Int2 position, bool& canPreview, BuildResult& buildResult) const;
    void BuildEdgeValidate(const StructureDD& structure, Int2 position, int direction, bool& canPreview,
                           BuildResult& buildResult) const;
    void BuildFurnitureValidate(int64_t uuid, const StructureDD& structure, Int2 position, bool& canPreview,
                                BuildResult& buildResult) const;

private:
    template <class T>
    bool CanEnter(const UuidTable<T>& table, const std::shared_ptr<T>& record, const char* kind) const;
    template <class T>
    void Update(UuidTable<T>& table, int64_t uuid, Int2 position, int direction, const char* event);
    template <class T>
    void Remove(UuidTable<T>& table, int64_t uuid, const char* event);
    void ApplyFootprint(const std::shared_ptr<LocatorVO>& record, bool add);

    SceneDD m_Data;
    SceneProto m_Proto;
    std::shared_ptr<const FieldDD> m_Field;
    int m_Width = 0;
    int m_Length = 0;
    GridBox m_Box;
    std::vector<TileVO> m_Tiles;
    UuidTable<ResourceVO> m_Resources;
    UuidTable<BuildingVO> m_Buildings;
    UuidTable<FurnitureVO> m_Furnitures;
    UuidTable<GearVO> m_Gears;
};
