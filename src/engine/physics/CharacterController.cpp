/*
 * Moves a capsule by testing end positions for overlap, without sweeping the path between. Move
 * takes the first free step of three and derives the velocity from it.
 */
#include "engine/physics/CharacterController.h"

#include <array>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

Shape CharacterController::WorldShape() const {
    return Capsule(radius(), height(), 1);
}

Shape CharacterController::Inner(const glm::vec3& offset) const {
    // Shrunk by the skin on every side: radius 0.5 and height 2 with a skin of 0.1 are tested as
    // 0.4 and 1.8.
    Shape shape =
        Capsule(std::max(radius() - skinWidth, 0.0f), std::max(height() - 2.0f * skinWidth, 0.0f), 1);
    shape.a += offset;
    shape.b += offset;
    shape.center += offset;
    return shape;
}

glm::vec3 CharacterController::Move(const glm::vec3& motion) {
    glm::vec3 made(0.0f);
    if (glm::length(motion) >= minMoveDistance) {
        // Dropping z, then x, lets a blocked diagonal motion slide along a wall.
        const std::array<glm::vec3, 3> tries{motion, glm::vec3(motion.x, motion.y, 0.0f),
                                             glm::vec3(0.0f, motion.y, motion.z)};
        for (const glm::vec3& step : tries) {
            if (Physics::OverlapsSolid(Inner(step), *this)) continue;
            made = step;
            break;
        }
        if (made != glm::vec3(0.0f)) transform().setPosition(transform().position() + made);
    }
    const float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? made / dt : glm::vec3(0.0f);
    return made;
}

}  // namespace engine
