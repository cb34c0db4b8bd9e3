#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh's volume, taken as the box of its bounds (turned and scaled with the object). Without a mesh of
// its own it uses its object's MeshFilter mesh; with neither it is an empty box at the centre.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshCollider>(*this); }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex = false;
    Shape WorldShape() const override;
    // The bounds come from a mesh, which may change under it.
    bool shapeFollowsTransform() const override { return false; }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
