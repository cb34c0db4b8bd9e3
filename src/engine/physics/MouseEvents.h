#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Component;
class GameObject;

// OnMouseDown and OnMouseUp for colliders. The primary pointer (mouse button 0, else the first touch) pressed
// over a solid collider, seen through the camera under it, raises OnMouseDown on that collider's object
// unless the pointer is over a canvas element; its release raises OnMouseUp on the object that had the
// press, wherever the pointer is then.
class MouseEvents {
public:
    // The first solid collider on the ray of the top-most camera drawing to the screen under the point, on a
    // layer that camera sees; null when none.
    static Collider* ColliderUnderPointer(glm::vec2 screen);

    // Runtime: once per frame, after the canvas update and before LateUpdate.
    static void Run();
    static void Reset();

private:
    static void Send(GameObject& owner, void (Component::*hook)());
};

}  // namespace engine
