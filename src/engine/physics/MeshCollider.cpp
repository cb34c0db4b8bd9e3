/*
 * Measures a mesh as its bounding box, read afresh from the mesh on each WorldShape call.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

Shape MeshCollider::WorldShape() const {
    const Mesh* mesh = mesh_.get();
    if (!mesh)
        if (const auto* filter = gameObject().GetComponent<MeshFilter>()) mesh = filter->sharedMesh().get();
    // Bounds from (0, 0, 0) to (2, 4, 2) move the box by (1, 2, 1) from the collider's centre,
    // with half extents (1, 2, 1) at unit scale.
    const glm::vec3 min = mesh ? mesh->boundsMin() : glm::vec3(0.0f);
    const glm::vec3 max = mesh ? mesh->boundsMax() : glm::vec3(0.0f);
    return Shape::Box(WorldPoint(center() + (min + max) * 0.5f), glm::mat3_cast(transform().rotation()),
                      (max - min) * WorldScale() * 0.5f);
}

}  // namespace engine
