#pragma once

// The outcome of a placement check.
enum class BuildResult : int {
    // Not validated: wrong scene, no table row, or a kind that is not placed.
    Unknow = 0,
    Success = 1,
    FailMaterial = 2,
    FailCount = 3,
    // A floor is already there, or furniture that needs bare ground stands on a tile that is not empty.
    FailGround = 4,
    // No floor, a floor too low, or the side is taken.
    FailFloor = 5,
    // Outside the legal area of the field.
    FailPosition = 6,
    // Another furniture stands on the footprint.
    FailFurniture = 7,
};
