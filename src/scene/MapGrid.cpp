/*
 * Builds, shows, hides and tears down a flat array of tile objects for one scene record. Generate
 * starts with Destroy and the destructor ends with it, so one teardown path serves both.
 */
#include "scene/MapGrid.h"

#include "engine/GameObject.h"
#include "scene/SceneVO.h"

MapGrid::~MapGrid() {
    Destroy();
}

void MapGrid::Generate(const SceneVO& model) {
    Destroy();
    engine::GameObject& parent = engine::GameObject::Create("Grid");
    m_Instance = parent.ref();
    m_Width = model.width();
    m_Length = model.length();
    // Destroy emptied the vector, so each slot starts null and stays so for a tile skipped below.
    m_Grids.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Length));
    for (int x = 0; x < m_Width; ++x) {
        for (int y = 0; y < m_Length; ++y) {
            if (model.IsIllegal(x, y)) continue;
            const TileVO* tile = model.GetTile(x, y);
            if (tile)
                m_Grids[static_cast<size_t>(x) * m_Length + y] =
                    std::make_unique<Grid>(*tile, &parent.transform());
        }
    }
}

Grid* MapGrid::GetGrid(int x, int y) const {
    // Both axes need the test: with length 4, (1, 4) would land on element 8, which is tile (2,
    // 0).
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Length) return nullptr;
    return m_Grids[static_cast<size_t>(x) * m_Length + y].get();
}

void MapGrid::ShowGrid() {
    for (const auto& grid : m_Grids)
        if (grid) grid->Show();
}

void MapGrid::HideGrid() {
    for (const auto& grid : m_Grids)
        if (grid) grid->Hide();
}

void MapGrid::Destroy() {
    // Tiles go first, since they hang under the parent destroyed below.
    for (const auto& grid : m_Grids)
        if (grid) grid->Destroy();
    m_Grids.clear();
    m_Width = 0;
    m_Length = 0;
    if (engine::GameObject* parent = m_Instance.get()) engine::Destroy(*parent);
    m_Instance.reset();
}
