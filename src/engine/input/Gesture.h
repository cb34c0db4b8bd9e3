#pragma once

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

// One report of a gesture of the primary pointer, as its listeners get it.
struct Gesture {
    enum class Type { SimpleTap, Drag, Swipe };

    Type type = Type::SimpleTap;
    int pointerId = -1;  // the mouse's left button (-1) or the finger id
    // Screen pixels: where the pointer is now (a tap: where it was released) and where the press began.
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};
    // The movement since the previous report of this press (for its first report, since the press).
    glm::vec2 deltaPosition{0.0f};
    // Unscaled seconds since the press.
    float actionTime = 0.0f;
    // A tap: the object of the first collider on the pickable layers at the release point. A drag: the one
    // under the press, which made it a drag; a swipe has none.
    Ref<GameObject> pickedObject;
    // Whether the pointer is over a canvas element now.
    bool isOverGui = false;

    glm::vec2 swipeVector() const { return position - startPosition; }
};

}  // namespace engine
