#pragma once

#include <cstdint>

#include "config/StructureDD.h"
#include "framework/Int2.h"
#include "scene/BuildResult.h"

class SceneVO;

// Where a structure may stand on a scene's grid: the floor, edge and furniture rules, one placement, one
// tile of a search and the ring search around a tile. `canPreview` is the second answer build mode shows
// its ghost by; it may be true while the result is a failure.
class BuildRules {
public:
    explicit BuildRules(const SceneVO& scene) : m_Scene(scene) {}

    // By the row's kind; `uuid` is the structure being moved (0 for a new one). No row, or a kind that is
    // not placed: no preview, Unknow.
    void BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                       BuildResult& buildResult) const;
    // Rings 0 to iteration - 1 around `center`, stopping at the first tile that fits. Without a fit the
    // result is the centre's and the rest that of the final tile tried; nothing is searched when the
    // incoming result is already Success or iteration is below 1.
    void BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                     BuildResult& buildResult, int iteration) const;
    // An edge piece tries the four sides in order; a furniture is taken as new.
    void ValidateSearchedTile(int id, Int2 position, int& direction, bool& canPreview,
                              BuildResult& buildResult) const;
    void BuildFloorValidate(Int2 position, bool& canPreview, BuildResult& buildResult) const;
    void BuildEdgeValidate(const StructureDD& structure, Int2 position, int direction, bool& canPreview,
                           BuildResult& buildResult) const;
    void BuildFurnitureValidate(int64_t uuid, const StructureDD& structure, Int2 position, bool& canPreview,
                                BuildResult& buildResult) const;

private:
    const SceneVO& m_Scene;
};
