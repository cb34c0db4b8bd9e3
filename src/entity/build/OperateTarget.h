#pragma once

#include <cstdint>
#include <memory>

#include "framework/Int2.h"
#include "scene/BuildResult.h"

class Structure;

// A structure in build mode's hand: the ghost of a new piece (temporary) or a placed piece being upgraded,
// turned or moved, with the tile and facing it is (to be) placed on and the last placement check.
class OperateTarget {
public:
    explicit OperateTarget(bool isTemp = false) : m_IsTemp(isTemp) {}

    // The held structure's uuid; 0 when empty or for a ghost.
    int64_t uuid() const;
    // A temporary structure is destroyed; a placed one goes back to its record's tile and facing. Then the
    // target is empty.
    void Clear();
    // In the own home the structure passes to the home's build cache on the target's tile and facing; then
    // Clear (which destroys a structure the home did not take).
    void Cache();

    int id = 0;
    std::shared_ptr<Structure> structure;
    Int2 position;
    int direction = 0;
    BuildResult result = BuildResult::Success;
    bool m_IsTemp = false;
};
