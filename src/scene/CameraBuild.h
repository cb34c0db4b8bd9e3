#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/input/Gestures.h"

// Pans over the home base in build mode: swipes and drags move the rig over the ground, and `Location`
// glides it to a point until the next swipe or drag.
class CameraBuild : public engine::Component {
public:
    void Location(const glm::vec3& pos);
    // A null gesture is ignored.
    void OnSwipe(const engine::Gesture* gesture);

    bool m_IsLocating = false;
    glm::vec3 m_Location{0.0f};
    glm::vec3 distance{0.0f};
    float smoothing = 10.0f;
    float ratio = 10.0f;
    float offsetAngle = 45.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Gestures::ListenerId m_SwipeListener = 0;
    engine::Gestures::ListenerId m_DragListener = 0;
};
