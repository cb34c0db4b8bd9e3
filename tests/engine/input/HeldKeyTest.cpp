#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class HeldKeyTest : public testing_support::EngineTest {};

// What a per-frame poll of the Return key reads on each frame: "D" down this frame, "H" held, "U" up this
// frame, "-" nothing.
std::string Read() {
    std::string s;
    if (Input::GetKeyDown(KeyCode::Return)) s += "D";
    if (Input::GetKey(KeyCode::Return)) s += "H";
    if (Input::GetKeyUp(KeyCode::Return)) s += "U";
    return s.empty() ? "-" : s;
}

TEST_F(HeldKeyTest, TheReturnKeyReadsHeldOnEveryFrameFromItsPressToItsRelease) {
    struct Step {
        std::vector<bool> inject;  // true: press, false: release, before the frame
        std::string read;
    };
    const std::vector<Step> steps = {
        {{}, "-"},
        {{true}, "DH"},
        {{}, "H"},
        {{}, "H"},
        {{true}, "H"},  // a repeated press while held is not a new press
        {{false}, "U"},
        {{}, "-"},
        {{true, false}, "DU"},  // pressed and released between two frames: seen once, never held
        {{}, "-"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        for (bool press : steps[i].inject) {
            if (press)
                Input::InjectKeyDown(KeyCode::Return);
            else
                Input::InjectKeyUp(KeyCode::Return);
        }
        Frames(1);
        EXPECT_EQ(Read(), steps[i].read) << "frame " << i;
    }
}

}  // namespace
