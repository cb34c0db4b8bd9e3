#pragma once

#include <cstdint>

namespace engine {

// Counters that caches of the scene compare with instead of walking it again every frame. `structure` moves
// with every change of parents, sibling order, activity, components and their enabled flags; `any` with those
// and with every change of a transform, a camera, the screen or a canvas setting.
class Changes {
public:
    static uint64_t structure() { return State().structure; }
    static uint64_t any() { return State().any; }
    static void StructureChanged() {
        ++State().structure;
        ++State().any;
    }
    static void ValueChanged() { ++State().any; }

private:
    struct Counters {
        uint64_t structure = 1;
        uint64_t any = 1;
    };
    static Counters& State() {
        static Counters counters;
        return counters;
    }
};

}  // namespace engine
