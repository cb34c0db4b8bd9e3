#pragma once

#include <memory>
#include <string_view>

#include "net/proto/Data.pb.h"

class BuildingVO;
class Furniture;
class FurnitureVO;

// The structure kinds that build mode, the placement rules and the material rules tell apart (any letter
// case), and the factories of structure records and furniture entities.
class StructureUtil {
public:
    StructureUtil() = delete;

    // "base floor", "base wall", "base door" or "base window".
    static bool IsBase(std::string_view type);
    // "base floor" or "floor".
    static bool IsFloor(std::string_view type);
    static bool IsWall(std::string_view type);
    static bool IsDoor(std::string_view type);
    static bool IsWindow(std::string_view type);
    // A piece that stands on a tile side: wall, door or window, base or not.
    static bool IsEdge(std::string_view type);
    // A base piece, or a floor, wall, door or window.
    static bool IsBuilding(std::string_view type);
    // "furniture", "box", "produce", "drawing" or "special".
    static bool IsFurniture(std::string_view type);
    static bool IsBox(std::string_view type);

    // By the row's kind: a box gives a storage box, exactly "furniture" plain furniture, anything else a
    // production station; null for null or a record without a row (the lookup logs it).
    static std::shared_ptr<FurnitureVO> Create(const std::shared_ptr<proto::FurnitureProto>& proto);
    static std::shared_ptr<BuildingVO> Create(const std::shared_ptr<proto::BuildingProto>& proto);
    // A station for a production record, else plain furniture, initialised with the record; null for null.
    static std::shared_ptr<Furniture> CreateEntity(const std::shared_ptr<FurnitureVO>& vo);
};
