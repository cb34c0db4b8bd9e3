#pragma once

#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace testing_support {

// Pointer gestures injected as a finger makes them: each press, move and release is followed by one frame of
// `Driver::Frame()`. A fixture mixes it in with itself as `Driver` and befriends it when its frame is
// protected.
template <class Driver>
class PointerGestures {
protected:
    static void Down(glm::vec2 p, int button = 0) {
        engine::Input::InjectPointerMove(p);
        engine::Input::InjectPointerDown(p, button);
        Driver::Frame();
    }
    static void Up(glm::vec2 p, int button = 0) {
        engine::Input::InjectPointerMove(p);
        engine::Input::InjectPointerUp(p, button);
        Driver::Frame();
    }
    static void Move(glm::vec2 p) {
        engine::Input::InjectPointerMove(p);
        Driver::Frame();
    }
    static void Tap(glm::vec2 p, int button = 0) {
        Down(p, button);
        Up(p, button);
    }
    // A press at `from`, moves in `steps` frames to `to`, and the release there.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
};

}  // namespace testing_support
