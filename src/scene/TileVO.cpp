/*
 * Files a record into the slot its runtime type selects and answers occupancy questions from those
 * slots. Adding and removing a building piece share one slot lookup, so its facing and row must
 * stay unchanged between the two; otherwise the removal looks at another slot and the old one
 * stays filled.
 */
#include "scene/TileVO.h"

#include "entity/build/StructureUtil.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"

std::shared_ptr<BuildingVO>* TileVO::BuildingSlot(const BuildingVO& building) {
    if (building.config() && StructureUtil::IsFloor(building.config()->type)) return &m_Floor;
    const int side = building.direction();
    if (side < 0 || side > 3) return nullptr;
    return &m_Walls[static_cast<size_t>(side)];
}

void TileVO::Add(const std::shared_ptr<LocatorVO>& record) {
    if (auto building = std::dynamic_pointer_cast<BuildingVO>(record)) {
        if (auto* slot = BuildingSlot(*building)) *slot = std::move(building);
    } else if (auto furniture = std::dynamic_pointer_cast<FurnitureVO>(record)) {
        m_Furniture = std::move(furniture);
    }
}

void TileVO::Remove(const std::shared_ptr<LocatorVO>& record) {
    if (!record) return;
    if (const auto* building = dynamic_cast<const BuildingVO*>(record.get())) {
        auto* slot = BuildingSlot(*building);
        // Compared by address, so removing a replaced piece leaves its successor in place.
        if (slot && slot->get() == building) *slot = nullptr;
    } else if (m_Furniture.get() == dynamic_cast<const FurnitureVO*>(record.get())) {
        // A resource or gear casts to null, which matches only an already empty slot.
        m_Furniture = nullptr;
    }
}

int TileVO::floorLevel() const {
    return m_Floor && m_Floor->config() ? m_Floor->config()->level : 0;
}

bool TileVO::isEmpty() const {
    if (m_Floor || m_Furniture) return false;
    for (const auto& wall : m_Walls)
        if (wall) return false;
    return true;
}

bool TileVO::IsEmptyEdge(int direction) const {
    // The range test comes first because it guards the array index.
    return direction >= 0 && direction <= 3 && !m_Walls[static_cast<size_t>(direction)];
}
