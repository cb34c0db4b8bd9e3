/*
 * Keeps the rig at the target's position plus an offset. A new target or offset places it there at
 * once, while FixedUpdate closes the gap gradually as the target moves; without a target the rig
 * stays put.
 */
#include "scene/CameraFollow.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/Time.h"

void CameraFollow::setDistance(const glm::vec3& value) {
    m_Distance = value;
    Snap();
}

void CameraFollow::setRotate(const glm::vec3& degrees) {
    if (engine::Camera* c = m_Camera.get()) c->transform().setEulerAngles(degrees);
}

void CameraFollow::setTarget(engine::Transform* value) {
    m_Target = engine::Ref<engine::Transform>(value);
    Snap();
}

void CameraFollow::Snap() {
    if (engine::Transform* t = m_Target.get()) transform().setPosition(t->position() + m_Distance);
}

void CameraFollow::FixedUpdate() {
    engine::Transform* t = m_Target.get();
    if (!t) return;
    // Clamped to 1 so that a long step lands on the goal and not beyond it.
    const float k = std::clamp(smoothing * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    transform().setPosition(glm::mix(transform().position(), t->position() + m_Distance, k));
}
