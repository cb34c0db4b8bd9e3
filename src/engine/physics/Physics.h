#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/Camera.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class GameObject;

// Queries over the enabled colliders of the live scenes, and the trigger messages of each fixed step.
// Colliders are kept in a grid over the ground plane, so a query looks only at the colliders along its way.
// The grid is built again when colliders come or go; a collider whose transform or settings changed is
// measured again and moved in the grid alone, so colliders at rest cost nothing.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The first solid collider on a layer of the mask within `maxDistance`; triggers are skipped, and so is
    // a collider the ray starts in.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    // Every collider on a layer of the mask that the sphere touches, triggers included.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& position, float radius,
                                                int layerMask = AllLayers);
    // The same into `results` (emptied first), which keeps its room across calls.
    static size_t OverlapSphereNonAlloc(const glm::vec3& position, float radius,
                                        std::vector<Collider*>& results, int layerMask = AllLayers);
    // Whether the shape overlaps a solid collider outside `self`'s own object tree.
    static bool OverlapsSolid(const Shape& shape, const Collider& self);

    // Runtime: one fixed step's triggers. A pair with a trigger and a moving body (a rigidbody or a
    // character controller on either side) gets OnTriggerEnter, then OnTriggerStay each step, then
    // OnTriggerExit, on the components of both objects.
    static void Simulate();
    static void Reset();

private:
    friend class Collider;
    friend class Transform;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    // The collider's world shape may have changed: measured again at the next query.
    static void Remeasure(Collider& collider);
    // The same for every enabled collider of an object whose transform moved.
    static void Remeasure(const GameObject& object);
    // Brings the grid up to date with the scenes; nothing to do while nothing changed.
    static void Sync();
    static void Rebuild();
    static void Refresh(uint32_t index);
};

}  // namespace engine
