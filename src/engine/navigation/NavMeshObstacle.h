#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {

// Marks a volume that agents would keep out of; kept as data.
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<NavMeshObstacle>(*this); }

    enum class Shape { Capsule, Box };
    Shape shape = Shape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
};

}  // namespace engine
