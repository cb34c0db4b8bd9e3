/*
 * Places an object relative to its parent and works out its world placement on demand. A local
 * setter that changes a value goes through Moved, which marks this transform and those below it
 * stale; a later World, WorldInverse or rotation call climbs the parents and rebuilds what it
 * needs. World setters convert their argument into the parent's space and hand it to the local
 * setters. The child list may hold nulls where children left, and a child's siblingSlot_ must
 * match its index there, so order is read after CompactChildren.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::setLocalPosition(const glm::vec3& p) {
    // An exactly equal value returns before Moved, so writing the same placement again leaves the
    // kept world values of the subtree in use.
    if (p == localPosition_) return;
    localPosition_ = p;
    Moved();
}

void Transform::setLocalRotation(const glm::quat& r) {
    if (r == localRotation_) return;
    localRotation_ = r;
    Moved();
}

void Transform::setLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    Moved();
}

void Transform::Moved() const {
    Changes::Changed();
    Invalidate();
}

void Transform::Invalidate() const {
    // Stopping here is sound because rebuilding a world matrix or rotation rebuilds the parents'
    // first, so a fresh one below implies a fresh one here. inverseStale_ needs no test: the
    // inverse is built from a fresh world matrix, so a stale matrix means a stale inverse.
    if (worldStale_ && rotationStale_ && rectStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    rotationStale_ = true;
    rectStale_ = true;
    if (const GameObject* object = owner(); object && object->HasComponentOfKind(ComponentKind::Collider))
        Physics::Remeasure(*object);
    // This walks the raw list without closing its holes, hence the null test.
    for (const Transform* child : children_)
        if (child) child->Invalidate();
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::World() const {
    if (worldStale_) {
        // The product applies scale first, then rotation, then translation; another order would
        // let scale or rotation act on the position.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->World() * local : local;
        worldStale_ = false;
        inverseStale_ = true;
    }
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    // World must run before the flag is tested, since rebuilding the matrix is what marks the
    // inverse stale again.
    const glm::mat4& world = World();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const {
    // Only the parent's matrix is needed, as a transform's own rotation and scale do not move its
    // origin.
    return parent_ ? glm::vec3(parent_->World() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (rotationStale_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local one back.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(glm::quat(glm::radians(degrees)));
}

// Multiplies scales axis by axis up the chain and ignores rotation: 3 under a parent of 2 reads as
// 6.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(World() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget) {
    glm::vec3 dir = worldTarget - position();
    // A target at this position gives no direction to normalize, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

// The child must already be detached, because its old parent's list is not touched here. The slot
// counts holes too, so it is the child's true index in the raw list.
void Transform::AttachChild(Transform& child) {
    child.parent_ = this;
    child.siblingSlot_ = children_.size();
    children_.push_back(&child);
    child.Invalidate();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Leaving a null instead of erasing keeps the slots of the later siblings valid.
    parent_->children_[siblingSlot_] = nullptr;
    ++parent_->childHoles_;
    parent_ = nullptr;
    Invalidate();
    Changes::Changed();
}

void Transform::ForgetHierarchy() {
    children_.clear();
    childHoles_ = 0;
    parent_ = nullptr;
}

// Closes holes in place, keeping the order: [A, null, B] becomes [A, B] and B's slot goes from 2
// to 1. The write index never passes the read position, so no unread child is overwritten.
void Transform::CompactChildren() const {
    if (childHoles_ == 0) return;
    size_t kept = 0;
    for (Transform* child : children_) {
        if (!child) continue;
        child->siblingSlot_ = kept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    childHoles_ = 0;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Moving under itself or a descendant would make a cycle, and the loops that climb parent_
    // would not end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    // World placement and active state must be read before detaching, while the old parent still
    // contributes to them.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    if (parent_) parent_->gameObject().MarkCanvasesAbove();
    DetachFromParent();
    if (newParent) newParent->AttachChild(*this);
    gameObject().MarkCanvasesAbove();
    Invalidate();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // parent_ is the new parent by now. A world scale of 6 under a parent scale of 2 becomes a
        // local 3; the small floor keeps a zero parent scale from dividing by zero.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    Changes::Changed();
    gameObject().OnParentChanged(wasActive);
    OnTransformParentChanged();
}

Transform* Transform::GetChild(int index) const {
    const auto& list = children();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().RootSiblingIndex();
    parent_->CompactChildren();
    return static_cast<int>(siblingSlot_);
}

// Erases, then inserts, so the index counts positions in the list without this transform. With [A,
// B, C, D], moving A to 2 gives [B, C, A, D], and only slots 0 to 2 are renumbered. A negative or
// too large index means last, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->CompactChildren();
    auto& siblings = parent_->children_;
    const size_t from = siblingSlot_;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    const auto to = static_cast<size_t>(index);
    siblings.insert(siblings.begin() + index, this);
    for (size_t i = std::min(from, to); i <= std::max(from, to) && i < siblings.size(); ++i)
        siblings[i]->siblingSlot_ = i;
    Changes::Changed();
    gameObject().MarkCanvasesAbove();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::FindDeep(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (gameObject().name() == name) return const_cast<Transform*>(this);
    for (Transform* child : children())
        if (Transform* found = child->FindDeep(name)) return found;
    return nullptr;
}

// Takes the first child matching each name and does not go back to try a later namesake. Empty
// steps are skipped, so "a//b" equals "a/b", and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children()) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
