#pragma once

#include <array>
#include <memory>

#include "framework/Int2.h"

class BuildingVO;
class FurnitureVO;
class LocatorVO;

// One tile of the scene grid: its floor, the piece on each of its four sides and its furniture.
class TileVO {
public:
    explicit TileVO(Int2 position) : position(position) {}

    // The slot the record's kind selects: a floor, the side of its facing (none outside 0..3) for other
    // building pieces, the furniture slot for furniture; resources and gears take none.
    void Add(const std::shared_ptr<LocatorVO>& record);
    // Clears that slot, only while it holds this very record.
    void Remove(const std::shared_ptr<LocatorVO>& record);

    bool hasFloor() const { return m_Floor != nullptr; }
    // The floor's structure level; 0 without a floor (or without its row).
    int floorLevel() const;
    bool hasFurniture() const { return m_Furniture != nullptr; }
    // No floor, no furniture and nothing on any side.
    bool isEmpty() const;
    // `direction` is 0..3 and nothing stands on that side.
    bool IsEmptyEdge(int direction) const;

    const Int2 position;
    std::shared_ptr<BuildingVO> m_Floor;
    std::array<std::shared_ptr<BuildingVO>, 4> m_Walls;
    std::shared_ptr<FurnitureVO> m_Furniture;

private:
    // The slot of a building piece, or null for a side outside 0..3.
    std::shared_ptr<BuildingVO>* BuildingSlot(const BuildingVO& building);
};
