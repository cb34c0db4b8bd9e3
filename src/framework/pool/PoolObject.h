#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "framework/pool/IPoolObjective.h"

// Anything a pool hands out: a scene object, held weakly so that a destroyed one reads as none; a shared
// engine asset such as a clip, held strongly like any reference; or a plain pooled object, held strongly. Its
// identity is fixed when it is made and stays unique while it is held, so records can be keyed by it.
class PoolObject {
public:
    PoolObject() = default;
    PoolObject(std::nullptr_t) {}
    PoolObject(engine::Object* object);
    PoolObject(engine::Object& object) : PoolObject(&object) {}
    template <class T>
    PoolObject(const engine::Ref<T>& ref) : PoolObject(static_cast<engine::Object*>(ref.get())) {}
    template <class T>
    requires std::derived_from<T, IPoolObjective> PoolObject(std::shared_ptr<T> plain)
        : plain_(std::move(plain)) {
        key_ = plain_.get();
    }
    template <class T>
    requires std::derived_from<T, engine::Object> &&
        (!std::derived_from<T, IPoolObjective>)PoolObject(std::shared_ptr<T> shared)
        : PoolObject(static_cast<engine::Object*>(shared.get())) {
        held_ = std::move(shared);
    }

    // Nothing given, or an engine object that has been destroyed since.
    bool isNull() const { return plain_ == nullptr && engineObject() == nullptr; }
    explicit operator bool() const { return !isNull(); }

    // The engine object, none when this is a plain object or the engine object is gone.
    engine::Object* engineObject() const { return engine_.get(); }
    engine::GameObject* gameObject() const { return dynamic_cast<engine::GameObject*>(engineObject()); }
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(engineObject());
    }
    // Made from an engine object (which may have been destroyed since).
    bool isEngineObject() const { return key_ != nullptr && plain_ == nullptr; }
    // Made from an engine object that no longer exists.
    bool destroyed() const { return isEngineObject() && engineObject() == nullptr; }

    // The shared asset (a clip) as T, none for scene objects and plain objects.
    template <class T>
    std::shared_ptr<T> sharedAs() const {
        return std::dynamic_pointer_cast<T>(held_);
    }
    const std::shared_ptr<IPoolObjective>& plain() const { return plain_; }
    template <class T>
    std::shared_ptr<T> plainAs() const {
        return std::dynamic_pointer_cast<T>(plain_);
    }

    // The identity: stays unique while this value (or a copy) exists, even after the object is destroyed.
    const void* identity() const { return key_; }
    bool operator==(const PoolObject& other) const { return key_ == other.key_; }

private:
    engine::Ref<engine::Object> engine_;
    std::shared_ptr<engine::Object> held_;  // only for shared assets
    std::shared_ptr<IPoolObjective> plain_;
    const void* key_ = nullptr;
};
