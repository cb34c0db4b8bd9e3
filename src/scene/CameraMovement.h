#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Drags the world map under the finger with inertia inside its bounds, and glides to a chosen point.
class CameraMovement : public engine::Component {
public:
    enum class MoveState { None = 0, Drag = 1, Location = 2 };

    // Glides over the point: the target lies 410 units further along z, far below the rig.
    void SetTargetPos(const glm::vec3& position);
    // False while the map glides faster than 1 unit per frame, or while the current press has moved the
    // rig more than 20 units (read during the release frame's clicks, before the late step clears it).
    bool IsItemClickAvailable() const;

    // Geometry kept with the rig; no flow uses it.
    static float pointToLine(const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& position);
    static bool LeftOfLine(const glm::vec3& p, const glm::vec3& p1, const glm::vec3& p2);
    static bool CheckIfOutOfBoundary() { return true; }

    engine::Camera* referenceCamera() const { return m_ReferenceCamera.get(); }
    void setReferenceCamera(engine::Camera* camera) {
        m_ReferenceCamera = engine::Ref<engine::Camera>(camera);
    }
    MoveState state() const { return m_State; }
    const glm::vec3& velocity() const { return _velocity; }
    const glm::vec3& targetPos() const { return m_TargetPos; }

    float SmoothTime = 0.0f;
    float SmoothRatio = 9.0f;
    float mouseMovementRatio = 1.2f;
    float right = 150.0f;
    float left = -200.0f;
    float up = 460.0f;
    float down = 210.0f;
    float locateSpeed = 120.0f;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Locate();
    void Glide();
    // Whether this frame's press may drag: not over the canvas, and on a phone a single finger.
    static bool MayDrag();

    engine::Ref<engine::Camera> m_ReferenceCamera;
    glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _origin{0.0f};
    glm::vec3 _delta{0.0f};
    bool _shouldDrag = false;
    glm::vec3 _originalPosition{0.0f};
    glm::vec3 _velocity{0.0f};
    bool _underInertia = false;
    float _time = 0.0f;
    glm::vec3 m_TargetPos{0.0f};
    MoveState m_State = MoveState::None;
};
