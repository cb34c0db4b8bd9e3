/*
 * Decides whether a floor, edge piece or furniture fits a scene's tiles; it only reads the scene
 * and answers through the out-parameters. An id is looked up as a config row, and the row's type
 * picks one of three rule sets. A single placement brings its own side, while a search walks rings
 * of tiles around a centre and feeds them to the same rule sets. Each rule set asks IsIllegal
 * before GetTile, because the tile pointer is then dereferenced without a null test.
 */
#include "scene/BuildRules.h"

#include <array>

#include "config/StructureConfig.h"
#include "entity/build/StructureUtil.h"
#include "scene/SceneVO.h"

namespace {
// The neighbour across each side, and the side of it that faces back.
constexpr std::array<Int2, 4> kAcross{Int2(0, -1), Int2(-1, 0), Int2(0, 1), Int2(1, 0)};

// Sides are numbered as in kAcross, so the opposite one is two further on: side 1 (x - 1) gives 3
// (x + 1), and side 3 gives 5 % 4 = 1.
int Facing(int side) {
    return (side + 2) % 4;
}
}  // namespace

void BuildRules::BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                               BuildResult& buildResult) const {
    canPreview = false;
    buildResult = BuildResult::Unknow;
    const auto row = StructureConfig::Instance().GetItem(id);
    if (!row) return;
    // Only the edge rules use the direction and only the furniture rules use the uuid; a floor is
    // judged by its tile alone.
    if (StructureUtil::IsFloor(row->type))
        BuildFloorValidate(position, canPreview, buildResult);
    else if (StructureUtil::IsEdge(row->type))
        BuildEdgeValidate(*row, position, direction, canPreview, buildResult);
    else if (StructureUtil::IsFurniture(row->type))
        BuildFurnitureValidate(uuid, *row, position, canPreview, buildResult);
}

void BuildRules::ValidateSearchedTile(int id, Int2 position, int& direction, bool& canPreview,
                                      BuildResult& buildResult) const {
    // Reset first, so a floor, a furniture or an edge that fits on no side reports side 0.
    direction = 0;
    canPreview = false;
    buildResult = BuildResult::Unknow;
    const auto row = StructureConfig::Instance().GetItem(id);
    if (!row) return;
    if (StructureUtil::IsFloor(row->type)) {
        BuildFloorValidate(position, canPreview, buildResult);
    } else if (StructureUtil::IsEdge(row->type)) {
        // Each try overwrites both answers, so when no side fits, the preview and the result left
        // behind are those of side 3.
        for (int side = 0; side < 4; ++side) {
            BuildEdgeValidate(*row, position, side, canPreview, buildResult);
            if (buildResult == BuildResult::Success) {
                direction = side;
                return;
            }
        }
    } else if (StructureUtil::IsFurniture(row->type)) {
        // With uuid 0 nothing is exempt: a furniture already placed blocks its own tiles in a
        // search.
        BuildFurnitureValidate(0, *row, position, canPreview, buildResult);
    }
}

void BuildRules::BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                             BuildResult& buildResult, int iteration) const {
    position = center;
    // The position is already the centre here, but on this return the direction, preview and
    // result keep what the caller passed in.
    if (buildResult == BuildResult::Success || iteration < 1) return;
    ValidateSearchedTile(id, center, direction, canPreview, buildResult);
    if (buildResult == BuildResult::Success) return;
    const BuildResult centre = buildResult;
    // Ring tiles write their result here, so buildResult changes only on a fit or at the end.
    BuildResult tried = buildResult;
    // Each side of ring i is 2i tiles long and starts at a corner: lower row along +x, left column along
    // -y, upper row along -x, right column along +y.
    for (int i = 1; i < iteration; ++i) {
        // Around (5, 5) with i = 1 the tiles come as (4, 4), (5, 4), then (4, 6), (4, 5), then (6,
        // 6), (5, 6), then (6, 4), (6, 5): eight tiles, none twice.
        const std::array<std::pair<Int2, Int2>, 4> sides{
            std::pair{Int2(center.x - i, center.y - i), Int2(1, 0)},
            std::pair{Int2(center.x - i, center.y + i), Int2(0, -1)},
            std::pair{Int2(center.x + i, center.y + i), Int2(-1, 0)},
            std::pair{Int2(center.x + i, center.y - i), Int2(0, 1)}};
        for (const auto& [start, step] : sides) {
            // Stopping at 2i - 1 leaves out the far corner, which is the start of another side.
            for (int k = 0; k < 2 * i; ++k) {
                position = Int2(start.x + step.x * k, start.y + step.y * k);
                ValidateSearchedTile(id, position, direction, canPreview, tried);
                if (tried == BuildResult::Success) {
                    buildResult = tried;
                    return;
                }
            }
        }
    }
    buildResult = centre;
}

void BuildRules::BuildFloorValidate(Int2 position, bool& canPreview, BuildResult& buildResult) const {
    canPreview = false;
    if (m_Scene.IsIllegal(position)) {
        buildResult = BuildResult::FailPosition;
        return;
    }
    if (m_Scene.GetTile(position)->hasFloor()) {
        buildResult = BuildResult::FailGround;
        return;
    }
    canPreview = true;
    buildResult = BuildResult::Success;
}

void BuildRules::BuildEdgeValidate(const StructureDD& structure, Int2 position, int direction,
                                   bool& canPreview, BuildResult& buildResult) const {
    canPreview = false;
    buildResult = BuildResult::FailPosition;
    if (m_Scene.IsIllegal(position)) return;
    const TileVO& tile = *m_Scene.GetTile(position);
    // From here on a plain return means FailFloor; only the success branches replace it.
    buildResult = BuildResult::FailFloor;
    // Also guards the index into kAcross below.
    if (direction < 0 || direction > 3) return;
    const Int2 across = position + kAcross[static_cast<size_t>(direction)];
    // A neighbour outside the legal area counts as no neighbour, so an edge on the field's rim is
    // judged by its own tile.
    const TileVO* neighbour = m_Scene.IsIllegal(across) ? nullptr : m_Scene.GetTile(across);
    const bool sideFree = tile.IsEmptyEdge(direction);
    // The shared side is recorded on both tiles, so it must be free seen from each. A floor across
    // the side does not replace the tile's own: without one the answer is FailFloor and no
    // preview.
    if (neighbour && neighbour->hasFloor()) {
        // Between two floors the level plays no part.
        canPreview = neighbour->IsEmptyEdge(Facing(direction)) && tile.hasFloor() && sideFree;
        if (canPreview) buildResult = BuildResult::Success;
        return;
    }
    if (!tile.hasFloor()) return;
    // The preview ignores the level: on a free side, floor level 1 with placeGround 2 shows the
    // ghost while the result stays FailFloor.
    canPreview = sideFree;
    if (sideFree && tile.floorLevel() >= structure.placeGround) buildResult = BuildResult::Success;
}

void BuildRules::BuildFurnitureValidate(int64_t uuid, const StructureDD& structure, Int2 position,
                                        bool& canPreview, BuildResult& buildResult) const {
    canPreview = false;
    buildResult = BuildResult::FailPosition;
    if (m_Scene.IsIllegal(position)) return;
    // A furniture still waiting for its uuid (0) blocks everything; only a real uuid exempts the structure
    // being moved.
    const auto exempt = [uuid](const std::shared_ptr<FurnitureVO>& furniture) {
        // Dereferences the furniture, so callers test hasFurniture first.
        return uuid != 0 && furniture->uuid() == uuid;
    };
    const TileVO& first = *m_Scene.GetTile(position);
    // Judged by the first tile's occupant alone and not revised in the loop. With volume 2 at (3,
    // 4), another furniture on (4, 5) gives FailFurniture while the preview stays true.
    canPreview = !first.hasFurniture() || exempt(first.m_Furniture);
    const int ground = structure.placeGround;
    for (int64_t i = 0; i < structure.volume; ++i) {
        for (int64_t j = 0; j < structure.volume; ++j) {
            // Summed in 64 bits and compared with the field's size before the cast, so a large
            // volume cannot wrap round to a legal coordinate.
            const int64_t tx = position.x + i;
            const int64_t ty = position.y + j;
            if (tx > m_Scene.width() || ty > m_Scene.length() ||
                m_Scene.IsIllegal(static_cast<int>(tx), static_cast<int>(ty))) {
                buildResult = BuildResult::FailPosition;
                return;
            }
            const TileVO& tile = *m_Scene.GetTile(static_cast<int>(tx), static_cast<int>(ty));
            // A negative placeGround needs empty tiles, a positive one a floor of at least that
            // level, and 0 asks nothing of the ground. These tests precede the furniture test, so
            // a tile failing both reports the ground or floor.
            if (ground < 0 && !tile.isEmpty()) {
                buildResult = BuildResult::FailGround;
                return;
            }
            if (ground > 0 && (!tile.hasFloor() || tile.floorLevel() < ground)) {
                buildResult = BuildResult::FailFloor;
                return;
            }
            if (tile.hasFurniture() && !exempt(tile.m_Furniture)) {
                buildResult = BuildResult::FailFurniture;
                return;
            }
        }
    }
    buildResult = BuildResult::Success;
}
