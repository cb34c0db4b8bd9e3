#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {

// The camera's full-screen fog effect: distance and height fog over what the camera sees; kept as data.
class GlobalFog : public Component {
public:
    GlobalFog() = default;
    GlobalFog(const GlobalFog&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GlobalFog>(*this); }

    bool distanceFog = true;
    bool heightFog = true;
    float height = 1.0f;
    float heightDensity = 2.0f;
    float startDistance = 0.0f;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
};

}  // namespace engine
