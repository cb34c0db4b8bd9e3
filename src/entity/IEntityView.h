#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class IEntityVO;

// The drawn side of an entity: its root object in the scene and the model under it.
class IEntityView {
public:
    virtual ~IEntityView() = default;

    // A model instance is held.
    virtual bool ready() const = 0;
    // The root object and its transform; null once the root is gone.
    virtual engine::GameObject* gameObject() const = 0;
    virtual engine::Transform* transform() const = 0;
    // Takes the entity's record (the model it shows).
    virtual void Init(const std::shared_ptr<IEntityVO>& data) = 0;
    // Turns the root about the vertical axis only.
    virtual void LookAt(const glm::vec3& position) = 0;
    virtual void LookAt(float x, float z) = 0;
    virtual void Destroy() = 0;
};
