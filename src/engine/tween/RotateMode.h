#pragma once

namespace engine {

// How a rotation tween reads its end angles (degrees).
enum class RotateMode {
    // To the end rotation the shortest way round.
    Fast = 0,
    // Through every degree between the start and the end angles, so 360 turns once.
    FastBeyond360,
    // By the angles, about the object's own axes.
    LocalAxisAdd,
    // By the angles, about the world (or, for a local rotation, the parent's) axes.
    WorldAxisAdd,
};

}  // namespace engine
