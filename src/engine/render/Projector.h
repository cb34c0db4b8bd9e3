#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

// Throws its material onto what lies in its frustum (a character's shadow); kept as data.
class Projector : public Component {
public:
    Projector() = default;
    Projector(const Projector&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Projector>(*this); }

    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 2.0f;
    int ignoreLayers = 0;
    std::shared_ptr<Material> material;
};

}  // namespace engine
