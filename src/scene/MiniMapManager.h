#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/BaseInstance.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class IEntityVO;
class MiniMapDead;
class MiniMapLive;
class MiniMapSpecial;
class ResourceVO;

// Makes the minimap markers of an entity from the icon names of its record: flat quads on the minimap
// layer under the entity's view, taken from the pool. A tick later it settles them by the entity's life.
class MiniMapManager : public BaseInstance<MiniMapManager> {
public:
    static constexpr const char* kQuadPath = "minimap/minimapquad.model";

    void GenerateMiniMapIcon(const std::shared_ptr<IEntityVO>& data, engine::Transform* parent);
    // One marker object showing the icon; null when the quad cannot be had.
    engine::GameObject* GetMiniMapQuad(const std::string& path, engine::Transform* parent);
    void SetTransformInfo(const IEntityVO& data, engine::GameObject& marker, float height);
    // Exactly one of the three markers is given.
    void SetDirection(const IEntityVO& data, MiniMapLive* live, MiniMapDead* dead, MiniMapSpecial* special);
    // The first visibility broadcast for an entity.
    void SetIconVisible(const IEntityVO& data);
    // Hides the special marker of an opened resource.
    void RefreshVisibility(const ResourceVO& resource);

private:
    // The delay-0 timer's action: the entity of that uuid in the current scene, if it is still there.
    void OnIconTimer(int64_t uuid);
};
