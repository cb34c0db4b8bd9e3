#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The one pointer that single-pointer input follows: mouse button 0 while it is pressed, held or released,
// else the first touch on the screen.
struct PrimaryPointer {
    bool present = false;   // a button or a finger is involved this frame
    bool down = false;      // pressed this frame
    bool up = false;        // released (or, for a finger, cancelled) this frame
    bool canceled = false;  // the finger's touch was cancelled
    glm::vec2 position{0.0f};
    int pointerId = -1;  // the mouse's left button (-1) or the finger id

    // On the screen now: from the frame of its press up to, not including, the frame of its release.
    bool held() const { return present && !up; }

    static PrimaryPointer Read();
};

}  // namespace engine
