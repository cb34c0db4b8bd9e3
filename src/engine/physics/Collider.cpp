/*
 * Ties colliders to the physics registry and turns their local settings into world shapes.
 * Enabling registers a collider, disabling or destroying it unregisters it, and the setters store
 * a value and then report through ShapeChanged, so that the next query measures the shape again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/Changes.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

// Unregister returns early for a collider without a slot, so destruction after OnDisable does no
// harm; without this call the registry could keep a dangling pointer.
Collider::~Collider() {
    Physics::Unregister(*this);
}

void Collider::OnEnable() {
    Physics::Register(*this);
}

void Collider::OnDisable() {
    Physics::Unregister(*this);
}

void Collider::setIsTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::setCenter(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    Changes::Changed();
    Physics::Remeasure(*this);
}

glm::vec3 Collider::WorldPoint(const glm::vec3& local) const {
    return transform().TransformPoint(local);
}

// The absolute value keeps extents and radii positive under a mirrored (negative) scale.
glm::vec3 Collider::WorldScale() const {
    return glm::abs(transform().lossyScale());
}

void BoxCollider::setSize(const glm::vec3& value) {
    size_ = value;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    return Shape::Box(WorldPoint(center()), glm::mat3_cast(transform().rotation()),
                      size_ * WorldScale() * 0.5f);
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

// A sphere is a capsule whose ends coincide. The largest axis scale wins: radius 0.5 under scale
// (1, 3, 2) gives 1.5.
Shape SphereCollider::WorldShape() const {
    const glm::vec3 scale = WorldScale();
    const glm::vec3 at = WorldPoint(center());
    return Shape::Capsule(at, at, radius_ * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float value) {
    height_ = value;
    ShapeChanged();
}

// Clamped because Capsule uses the direction to index vector components.
void CapsuleCollider::setDirection(int value) {
    direction_ = std::clamp(value, 0, 2);
    ShapeChanged();
}

// Radius 0.5 and height 2 along y under scale (1, 2, 1) give r = 0.5 and half = 1.5, so 4 end to
// end. A height below the diameter gives half = 0, a sphere.
Shape CapsuleCollider::Capsule(float radius, float height, int axis) const {
    const glm::vec3 scale = WorldScale();
    const int across1 = (axis + 1) % 3;
    const int across2 = (axis + 2) % 3;
    const float r = radius * std::max(scale[across1], scale[across2]);
    const float half = std::max(height * scale[axis] * 0.5f - r, 0.0f);
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    const glm::vec3 c = WorldPoint(center());
    const glm::vec3 d = glm::mat3_cast(transform().rotation()) * along * half;
    return Shape::Capsule(c - d, c + d, r);
}

Shape CapsuleCollider::WorldShape() const {
    return Capsule(radius_, height_, direction_);
}

}  // namespace engine
