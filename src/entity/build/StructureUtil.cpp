/*
 * Sorts structure kinds by their type text and turns protobuf messages into records and entities.
 * A furniture message goes through Create, which picks the record class from its config row;
 * CreateEntity then picks the entity class from the record's own class, without looking at the row
 * again.
 */
#include "entity/build/StructureUtil.h"

#include "config/StructureConfig.h"
#include "entity/build/Furniture.h"
#include "entity/build/Produce.h"
#include "entity/build/StructureType.h"
#include "framework/Util.h"
#include "game/ProduceVO.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"
#include "scene/HomeboxVO.h"

namespace {
bool Is(std::string_view type, const char* a, const char* b) {
    return Util::EqualsLowerCase(type, a) || Util::EqualsLowerCase(type, b);
}
}  // namespace

bool StructureUtil::IsBase(std::string_view type) {
    return StructureConfig::IsBaseType(type);
}

bool StructureUtil::IsFloor(std::string_view type) {
    return Is(type, StructureType::BaseFloor, StructureType::Floor);
}

bool StructureUtil::IsWall(std::string_view type) {
    return Is(type, StructureType::BaseWall, StructureType::Wall);
}

bool StructureUtil::IsDoor(std::string_view type) {
    return Is(type, StructureType::BaseDoor, StructureType::Door);
}

bool StructureUtil::IsWindow(std::string_view type) {
    return Is(type, StructureType::BaseWindow, StructureType::Window);
}

bool StructureUtil::IsEdge(std::string_view type) {
    return IsWall(type) || IsDoor(type) || IsWindow(type);
}

// The groups overlap: "base wall" is matched as an edge too, while plain "wall" counts as a
// building only through IsEdge.
bool StructureUtil::IsBuilding(std::string_view type) {
    return IsBase(type) || IsFloor(type) || IsEdge(type);
}

bool StructureUtil::IsFurniture(std::string_view type) {
    return StructureConfig::IsFurnitureType(type);
}

bool StructureUtil::IsBox(std::string_view type) {
    return Util::EqualsLowerCase(type, StructureType::Box);
}

std::shared_ptr<FurnitureVO> StructureUtil::Create(const std::shared_ptr<proto::FurnitureProto>& proto) {
    if (!proto) return nullptr;
    const auto row = StructureConfig::Instance().GetItem(proto->id());
    if (!row) return nullptr;
    if (IsBox(row->type)) return std::make_shared<HomeboxVO>(proto);
    // This match is exact, unlike the box test above: a row typed "BOX" still gives a HomeboxVO,
    // but "FURNITURE" falls through to ProduceVO.
    if (row->type == StructureType::Furniture) return std::make_shared<FurnitureVO>(proto);
    return std::make_shared<ProduceVO>(proto);
}

std::shared_ptr<BuildingVO> StructureUtil::Create(const std::shared_ptr<proto::BuildingProto>& proto) {
    return proto ? std::make_shared<BuildingVO>(proto) : nullptr;
}

std::shared_ptr<Furniture> StructureUtil::CreateEntity(const std::shared_ptr<FurnitureVO>& vo) {
    if (!vo) return nullptr;
    std::shared_ptr<Furniture> entity;
    // The runtime class decides, so a record of a class derived from ProduceVO gets a station as
    // well.
    if (std::dynamic_pointer_cast<ProduceVO>(vo))
        entity = Entity::Create<Produce>();
    else
        entity = Entity::Create<Furniture>();
    // Init is virtual, so a Produce runs its own override although the pointer is to Furniture.
    entity->Init(vo);
    return entity;
}
