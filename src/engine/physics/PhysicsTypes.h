#pragma once

namespace engine {

// Makes the physics components available to layouts: BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider, CharacterController and Rigidbody, each with its own properties and "isTrigger" and "center".
class PhysicsTypes {
public:
    static void Register();
};

}  // namespace engine
