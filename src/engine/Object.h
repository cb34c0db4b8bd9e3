#pragma once

#include <memory>

namespace engine {

// Shared between an object and every Ref to it: cleared when the object is destroyed.
struct Life {
    class Object* object = nullptr;
};

// Base of engine objects: gives every object an identity that outlives it, so handles read null afterwards.
class Object {
public:
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False once Destroy was called on it (it still exists until the end of the frame).
    bool destroyPending() const { return destroyPending_; }
    // Made on first use: most objects are never handed out, and then cost no allocation of their own.
    const std::shared_ptr<Life>& life() const;
    // Set by engine::Destroy.
    void MarkDestroyPending() { destroyPending_ = true; }

protected:
    Object() = default;
    // A copy is a new object: an identity of its own, not pending destruction.
    Object(const Object&) {}

private:
    mutable std::shared_ptr<Life> life_;
    bool destroyPending_ = false;
};

}  // namespace engine
