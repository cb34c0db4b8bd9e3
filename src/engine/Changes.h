#pragma once

#include <cstdint>

namespace engine {

// A counter that moves with every change a pointer's raycast depends on: parents, sibling order, activity,
// components and their enabled flags, and every transform, camera, screen or canvas setting. A cache of such
// results holds while the counter stands still.
class Changes {
public:
    static uint64_t count() { return Counter(); }
    static void Changed() { ++Counter(); }

private:
    static uint64_t& Counter() {
        static uint64_t counter = 1;
        return counter;
    }
};

}  // namespace engine
