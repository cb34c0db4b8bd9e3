#pragma once

#include <memory>

namespace engine {
class Transform;
}
class IEntityVO;

// The drawn side of an entity: its root object in the scene.
class IEntityView {
public:
    virtual ~IEntityView() = default;

    virtual bool ready() const = 0;
    // The root's transform; null once the root object is gone.
    virtual engine::Transform* transform() const = 0;
    // Takes the entity's record (the model it shows).
    virtual void Init(const std::shared_ptr<IEntityVO>&) {}
    virtual void Destroy() = 0;
};
