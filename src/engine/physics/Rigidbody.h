#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {

// Marks its object's colliders as moving, so that triggers report them. Nothing is simulated: a kinematic
// body moves with its transform.
class Rigidbody : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Rigidbody;

    Rigidbody() { AddKind(kKind); }
    Rigidbody(const Rigidbody&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Rigidbody>(*this); }

    bool isKinematic = true;
    bool useGravity = false;
    glm::vec3 velocity{0.0f};
};

}  // namespace engine
