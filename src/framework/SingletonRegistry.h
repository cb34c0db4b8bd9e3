#pragma once

#include <cstddef>
#include <vector>

// Remembers every live BaseInstance<T> in the order their constructors finished, so they can all be dropped
// at once (tests) and are destroyed at exit before anything they were built from: one created inside
// another's constructor outlives it.
class SingletonRegistry {
public:
    using ResetFunction = void (*)();

    static void Added(ResetFunction reset);
    static void Removed(ResetFunction reset);
    // Destroys every live singleton, the most recently created first.
    static void ResetAll();
    static size_t Count();

private:
    struct Entries {
        std::vector<ResetFunction> resets;
        ~Entries();
    };
    static Entries& State();
};
