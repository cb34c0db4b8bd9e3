#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule that moves only through Move, stopped by solid colliders: a move that would overlap
// one slides along x or z alone when that is free, and otherwise does not happen. It counts as a moving
// body for triggers. Nothing falls: the controller stays grounded.
class CharacterController : public CapsuleCollider {
public:
    static constexpr ComponentKind kKind = ComponentKind::CharacterController;

    CharacterController() { AddKind(kKind); }
    CharacterController(const CharacterController&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterController>(*this); }

    // The part of `motion` that was made (zero when blocked).
    glm::vec3 Move(const glm::vec3& motion);
    bool isGrounded() const { return true; }
    // The most recent move over the frame time.
    const glm::vec3& velocity() const { return velocity_; }
    Shape WorldShape() const override;

    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

private:
    // The capsule shrunk by the skin, so that resting contact does not block.
    Shape Inner(const glm::vec3& offset) const;

    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
