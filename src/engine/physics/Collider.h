#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

// A volume that raycasts, overlap queries and triggers see while it is enabled in a live scene. The kinds
// give their shape in world space.
class Collider : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Collider;

    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    // The shape in local space is placed around this point.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& value);
    virtual Shape WorldShape() const = 0;

protected:
    Collider() { AddKind(kKind); }
    Collider(const Collider& other)
        : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}
    void OnEnable() override;
    void OnDisable() override;
    // The world placement of a local point and the world scale along each local axis.
    glm::vec3 WorldPoint(const glm::vec3& local) const;
    glm::vec3 WorldScale() const;
    // A setting the world shape depends on changed.
    void ShapeChanged();
    // Whether the world shape follows from the transforms and this collider's own settings alone; one
    // that reads more is measured again at every change of the scenes.
    virtual bool shapeFollowsTransform() const { return true; }

private:
    friend class Physics;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    size_t slot_ = kNoSlot;  // place in the physics registry while enabled
    bool queued_ = false;    // waits in the physics list of colliders to measure again
};

// An oriented box of `size` around the centre.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& value);
    Shape WorldShape() const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }
    float radius() const { return radius_; }
    void setRadius(float value);
    Shape WorldShape() const override;

private:
    float radius_ = 0.5f;
};

// A capsule of `height` (end to end) along its direction: 0 the x, 1 the y, 2 the z axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }
    float radius() const { return radius_; }
    void setRadius(float value);
    float height() const { return height_; }
    void setHeight(float value);
    int direction() const { return direction_; }
    void setDirection(int value);
    Shape WorldShape() const override;

protected:
    // A capsule of these measures along a local axis, in world space.
    Shape Capsule(float radius, float height, int axis) const;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
