#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// World values are kept until this transform or one above it changes.
class Transform : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Transform;

    Transform() { AddKind(kKind); }
    // The local placement of the original; no parent, no children.
    Transform(const Transform& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const { return World(); }
    glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void Translate(const glm::vec3& delta) { setPosition(position() + delta); }
    void LookAt(const glm::vec3& worldTarget);

    Transform* parent() const { return parent_; }
    // Moves this object (and its subtree) under `newParent` (null: to the root of its scene).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children().size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const {
        CompactChildren();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Child by path "a/b/c" of names below this transform; null when any step is missing.
    Transform* Find(std::string_view path) const;
    // The first transform named `name` in a depth-first walk, this one first, children in index order;
    // null when none has it or the name is empty.
    Transform* FindDeep(std::string_view name) const;

protected:
    // After SetParent moved this transform (kinds of transform that lay out against their parent).
    virtual void OnTransformParentChanged() {}
    // Marks the kept world values of this subtree out of date (and counts the change).
    void Moved() const;
    // Whether the kept rect of a rect transform is out of date; set with the world values.
    bool rectStale() const { return rectStale_; }
    void setRectFresh() const { rectStale_ = false; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    void AttachChild(Transform& child);
    // Leaves a hole in the parent's list, closed when the list is next read: removing many children of one
    // parent costs each the same.
    void DetachFromParent();
    // Forgets parent and children without telling either (both are being freed).
    void ForgetHierarchy();
    void CompactChildren() const;
    void Invalidate() const;
    const glm::mat4& World() const;
    const glm::mat4& WorldInverse() const;

    // The place in the tree first: destroying objects in bulk reads it and none of the rest.
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // sibling order; null where a child left
    mutable size_t childHoles_ = 0;
    size_t siblingSlot_ = 0;  // place in the parent's list
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // A stale value is stale in the whole subtree below too, so marking stops at a transform already marked.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool rotationStale_ = true;
    mutable bool rectStale_ = true;
};

}  // namespace engine
