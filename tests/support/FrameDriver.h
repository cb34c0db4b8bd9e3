#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"

namespace testing_support {

// Runs a change once, from its own Update: for tests of what happens when the scene changes in the middle of
// a frame (made first, it updates before the objects made after it).
class FrameDriver : public engine::Component {
public:
    std::function<void()> change;

protected:
    void Update() override {
        if (!change) return;
        auto run = std::move(change);
        change = nullptr;
        run();
    }
};

}  // namespace testing_support
