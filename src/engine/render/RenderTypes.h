#pragma once

namespace engine {

// Makes the rendering components available to layouts: MeshFilter, MeshRenderer, SkinnedMeshRenderer,
// ParticleSystem, Projector and GlobalFog.
class RenderTypes {
public:
    static void Register();
};

}  // namespace engine
