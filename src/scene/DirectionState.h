#pragma once

// How a minimap marker is turned each frame.
enum class DirectionState {
    Freedom = 0,          // turns with its entity
    AlwaysNorthEast = 1,  // faces the sky, its top towards world forward
    AlwaysNorth = 2,      // the same, turned 45 degrees back
};
