#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "framework/Int2.h"
#include "net/proto/Data.pb.h"
#include "scene/BuildResult.h"

namespace engine {
class GameObject;
}
class Structure;

// Tiles and world points (a tile is UNIT wide; tile (x, y) spans world x 2x..2x+2 and z 2y..2y+2), and the
// placement and scene-kind questions asked of the current scene.
class SceneUtil {
public:
    SceneUtil() = delete;

    static constexpr float UNIT = 2.0f;

    // The tile under a world point; a point halfway between two tiles goes to the even one.
    static Int2 GetIndex(const glm::vec3& worldPosition);
    // The centre of a volume-by-volume footprint whose lowest tile is `position`.
    static glm::vec3 GetPostion(Int2 position, int volume);
    // A free point relative to the tile's lowest corner.
    static glm::vec3 GetSpecificPostion(Int2 position, const proto::Vector2Proto& offset);
    // The side 0..3 of the tile nearest the point; ties keep the lower side.
    static int GetEdgeDirection(Int2 index, const glm::vec3& worldPosition);

    // In the own home only; elsewhere the outputs stay as they came.
    static void BuildSearch(int id, Int2 center, Int2& position, int& direction, bool& canPreview,
                            BuildResult& buildResult, int iteration);
    // In the own home only; elsewhere no preview and Unknow.
    static void BuildValidate(int64_t uuid, int id, Int2 position, int direction, bool& canPreview,
                              BuildResult& buildResult);
    // The placed structure of the own home that owns a picked object, found on the tile under the object's
    // parent; null elsewhere.
    static std::shared_ptr<Structure> FindStructure(const engine::GameObject* pickedObject);
    // Confirmed structures of that id in the current scene; 0 without a scene.
    static int GetSturctureCount(int id);
    // No scene, or the own home.
    static bool CurrentCanVisit();
    // A current scene exists and it is the player's own home.
    static bool CurrentIsSelf();
    // A current scene exists and it is a friend's home.
    static bool CurrentIsFriend();
};
