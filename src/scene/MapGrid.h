#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "scene/Grid.h"

namespace engine {
class GameObject;
}
class SceneVO;

// The home's tile grid for build mode: one hidden Grid per legal tile under the object "Grid".
class MapGrid {
public:
    MapGrid() = default;
    ~MapGrid();
    MapGrid(const MapGrid&) = delete;
    MapGrid& operator=(const MapGrid&) = delete;

    // Replaces any earlier grid.
    void Generate(const SceneVO& model);
    void ShowGrid();
    void HideGrid();
    void Update() {}
    // Every tile back to the pool, then the parent object.
    void Destroy();

    engine::GameObject* instance() const { return m_Instance.get(); }
    // Null for a tile outside the grid or outside the legal area.
    Grid* GetGrid(int x, int y) const;
    int width() const { return m_Width; }
    int length() const { return m_Length; }

private:
    engine::Ref<engine::GameObject> m_Instance;
    // Tile (x, y) is element x * length + y.
    std::vector<std::unique_ptr<Grid>> m_Grids;
    int m_Width = 0;
    int m_Length = 0;
};
