#pragma once

namespace engine {
class Transform;
}

// The drawn side of an entity: its root object in the scene.
class IEntityView {
public:
    virtual ~IEntityView() = default;

    virtual bool ready() const = 0;
    // The root's transform; null once the root object is gone.
    virtual engine::Transform* transform() const = 0;
    virtual void Destroy() = 0;
};
