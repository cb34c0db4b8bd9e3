#pragma once

#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Trails the local player in home, field and friend scenes: each physics step the rig moves part of the way
// to the target's position plus its offset.
class CameraFollow : public engine::Component {
public:
    engine::Camera* camera() const { return m_Camera.get(); }
    void setCamera(engine::Camera* value) { m_Camera = engine::Ref<engine::Camera>(value); }

    const glm::vec3& distance() const { return m_Distance; }
    // Snaps the rig to the target plus the new offset when there is a target.
    void setDistance(const glm::vec3& value);
    // The camera's world Euler angles; nothing without a camera.
    void setRotate(const glm::vec3& degrees);
    engine::Transform* target() const { return m_Target.get(); }
    // Snaps the rig to the new target plus the offset.
    void setTarget(engine::Transform* value);

    float smoothing = 10.0f;

protected:
    void FixedUpdate() override;

private:
    void Snap();

    engine::Ref<engine::Camera> m_Camera;
    glm::vec3 m_Distance{0.0f, 5.0f, -4.0f};
    engine::Ref<engine::Transform> m_Target;
};
