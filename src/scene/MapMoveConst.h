#pragma once

#include <glm/vec3.hpp>

// Travel speeds and costs on the world map, in map units (the units of the field positions), and the trip
// figures made from them. Every product is single precision and rounded up.
class MapMoveConst {
public:
    static constexpr float meterToSec = 19.557f;     // seconds of walking per map unit
    static constexpr float meterToEnergy = 0.3609f;  // energy per map unit of running
    static constexpr float energyToSec = 0.55f;      // seconds of running per energy point

    // Distance between two map positions on the horizontal plane.
    static float Distance(const glm::vec3& a, const glm::vec3& b);
    static int WalkSeconds(float distance);
    static int RunEnergy(float distance);
    static int RunSeconds(int energy);
    // Energy that running the `secondsLeft` of a walk costs.
    static int RunRestEnergy(int secondsLeft);
};
