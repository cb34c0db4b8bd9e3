#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Projector;
}

// Holds a shadow projector's depth range to the few units under the character.
class ShadowProjectorAdvance : public engine::Component {
public:
    float shadowDistanceTolerance = 4.0f;
    // Assigned in the asset, else the first one found on this object or below at start.
    engine::Ref<engine::Projector> projector;

    // The planes found at start.
    float origNearClipPlane() const { return m_OrigNearClipPlane; }
    float origFarClipPlane() const { return m_OrigFarClipPlane; }

protected:
    void Start() override;
    void Update() override;

private:
    float m_OrigNearClipPlane = 0.0f;
    float m_OrigFarClipPlane = 0.0f;
};
