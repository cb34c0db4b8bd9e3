/*
 * Pans the world-map rig with the pointer, lets it coast after release and glides it to a given
 * point. LateUpdate reads the pointer: while held it moves the rig and records the last step as
 * velocity, and on release it turns inertia on. Update then acts on m_State, running Locate for a
 * requested point or Glide for the coasting. A press sets the Drag state and so ends a running
 * Locate.
 */
#include "scene/CameraMovement.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/PrimaryPointer.h"
#include "engine/ui/EventSystem.h"
#include "framework/Debugger.h"

namespace {
// Lengths up to this count as zero, which also keeps pointToLine from dividing by a vanishing
// segment.
constexpr float kEpsilon = 0.000001f;
}  // namespace

void CameraMovement::SetTargetPos(const glm::vec3& position) {
    m_State = MoveState::Location;
    // The rig's goal lies 410 further along z than the point: a point at z = 100 brings the rig to
    // z = 510.
    m_TargetPos = position + glm::vec3(0.0f, 0.0f, 410.0f);
}

bool CameraMovement::IsItemClickAvailable() const {
    if (glm::length(_velocity) > 1.0f) return false;
    // A press counts as a click while the rig is within 20 units of where the press began.
    // LateUpdate zeroes that start once the pointer is up, and a rig hovering at 700 is far from
    // zero, so the question must be asked before then.
    return glm::distance(_originalPosition, transform().localPosition()) <= 20.0f;
}

// Distance from the position to the segment, not to the endless line. Ends (0, 0, 0) and (6, 0, 0)
// with position (3, 0, 4) give sides 6, 5, 5, half perimeter 8 and area 12, so the distance is 2 *
// 12 / 6 = 4.
float CameraMovement::pointToLine(const glm::vec3& point1, const glm::vec3& point2,
                                  const glm::vec3& position) {
    const float a = glm::distance(point1, point2);
    const float b = glm::distance(point1, position);
    const float c = glm::distance(point2, position);
    if (c <= kEpsilon || b <= kEpsilon) return 0.0f;
    if (a <= kEpsilon) return b;
    // A right or obtuse angle at point1 puts the foot of the perpendicular at or before that end,
    // so the end itself is nearest; the next line does the same for point2.
    if (c * c >= a * a + b * b) return b;
    if (b * b >= a * a + c * c) return c;
    const float p = (a + b + c) / 2.0f;
    const float s = std::sqrt(p * (p - a) * (p - b) * (p - c));
    return 2.0f * s / a;
}

bool CameraMovement::LeftOfLine(const glm::vec3& p, const glm::vec3& p1, const glm::vec3& p2) {
    // Compares p.x with the line's x at p.z; the two points must differ in z. For a line through
    // (0, 0, 0) and (4, 0, 4), a p with x 1 and z 2 is left, as 1 < 2.
    return p.x < p2.x + (p.z - p2.z) * (p1.x - p2.x) / (p1.z - p2.z);
}

void CameraMovement::Start() {
    _originalRotation =
        glm::angleAxis(glm::radians(transform().localEulerAngles().y), glm::vec3(0.0f, 1.0f, 0.0f));
    if (!m_ReferenceCamera)
        m_ReferenceCamera = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
    if (!m_ReferenceCamera) Debugger::LogError("You must have a reference camera assigned!");
}

void CameraMovement::Update() {
    if (m_State == MoveState::Location) {
        Locate();
        return;
    }
    if (m_State != MoveState::Drag) return;
    if (_underInertia && _time < SmoothTime) {
        Glide();
        return;
    }
    // Runs while the pointer drags, so the next glide counts its time from zero.
    _time = 0.0f;
}

// A fixed step per frame toward the point; the target lies far below the rig, so the step's horizontal
// part shrinks as the rig comes over the point. It ends on the horizontal distance, and a step that would
// pass the point lands on it.
void CameraMovement::Locate() {
    engine::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec3 to = m_TargetPos - position;
    const float flat = glm::length(glm::vec2(to.x, to.z));
    bool arrived = flat <= 0.0001f;
    if (!arrived) {
        // The length is above zero here, since flat is. With 300 to go along x and 400 down, u.x
        // is 0.6 and the step is 0.6 of locateSpeed.
        const glm::vec3 u = to / glm::length(to);
        const glm::vec2 step = glm::vec2(u.x, u.z) * locateSpeed;
        const glm::vec3 next = position + glm::vec3(step.x, 0.0f, step.y);
        const glm::vec3 left = m_TargetPos - next;
        // A step that would pass the point, or one too small to move the rig, lands it.
        arrived = glm::length(step) >= flat || next == position ||
                  glm::length(glm::vec2(left.x, left.z)) <= 0.0001f;
        if (!arrived) t.setPosition(next);
    }
    if (!arrived) return;
    // Takes only x and z from the target; the rig keeps its height.
    t.setPosition({m_TargetPos.x, position.y, m_TargetPos.z});
    m_State = MoveState::None;
}

void CameraMovement::Glide() {
    engine::Transform& t = transform();
    if (glm::length(_velocity) < 1.0f) {
        _velocity = glm::vec3(0.0f);
        m_State = MoveState::None;
    }
    const glm::vec3 local = t.localPosition();
    // Each axis is stopped on its own, so a rig past one bound can still coast along the other.
    if (local.z > up || local.z < down) _velocity.z = 0.0f;
    if (local.x > right || local.x < left) _velocity.x = 0.0f;
    t.setPosition(t.position() + _velocity);
    // Braking grows with time: at a quarter second of a half-second SmoothTime the factor is 0.5
    // and that frame halves the velocity.
    _velocity = glm::mix(_velocity, glm::vec3(0.0f), SmoothTime > 0.0f ? _time / SmoothTime : 1.0f);
    _time += engine::Time::smoothDeltaTime();
}

bool CameraMovement::MayDrag() {
    engine::ui::EventSystem* system = engine::ui::EventSystem::current();
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // A second finger stops the drag, and a single one must not rest on the interface.
        if (engine::Input::touchCount() >= 2) return false;
        if (engine::Input::touchCount() == 1 && system &&
            system->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId))
            return false;
        return true;
    }
    return !(system && system->IsPointerOverGameObject());
}

void CameraMovement::LateUpdate() {
    const engine::PrimaryPointer pointer = engine::PrimaryPointer::Read();
    if (!pointer.held()) {
        // Zero marks that no press start is recorded; the next accepted press stores the rig's
        // position.
        _originalPosition = glm::vec3(0.0f);
        _underInertia = true;
        _shouldDrag = false;
        return;
    }
    // Set before MayDrag, so a press on the interface ends a Locate glide too.
    m_State = MoveState::Drag;
    if (!MayDrag()) return;
    engine::Transform& t = transform();
    const glm::vec3 s =
        glm::vec3(pointer.position.x, pointer.position.y, t.localPosition().y) * mouseMovementRatio;
    if (_originalPosition == glm::vec3(0.0f)) _originalPosition = t.localPosition();
    engine::Camera* camera = m_ReferenceCamera.get();
    if (!camera) return;
    const glm::vec3 world = camera->ScreenToWorldPoint(s);
    _delta = world - t.localPosition();
    _delta.y = 0.0f;
    if (!_shouldDrag) {
        _shouldDrag = true;
        // The grabbed point stays fixed for the whole press, until LateUpdate sees the pointer up.
        _origin = world;
    }
    _underInertia = false;

    const glm::vec3 p0 = t.localPosition();
    // On the first frame _origin equals the pointer's point, so the rig does not jump. Grabbed at
    // x 50 with the rig at 10, a pointer now at 53 gives delta 43 and moves the rig to 7, against
    // the finger.
    const glm::vec3 moved = _origin - _delta;
    glm::vec3 local(moved.x, p0.y, moved.z);
    if (local.z > up) local.z = up;
    if (local.x > right) local.x = right;
    if (local.z < down) local.z = down;
    if (local.x < left) local.x = left;
    t.setLocalPosition(local);
    // Taken after the limits, so a rig held at a bound gets no speed in that direction.
    _velocity = local - p0;
    // A faster last step coasts longer: a length of 30 with a ratio of 60 gives half a second.
    SmoothTime = glm::length(_velocity) / SmoothRatio;
}
