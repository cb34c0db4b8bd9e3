#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider. The collider pointer is good until the caller returns to the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
};

}  // namespace engine
