/*
 * Turns distances into trip times and energy by ceiling products.
 */
#include "scene/MapMoveConst.h"

#include <cmath>

float MapMoveConst::Distance(const glm::vec3& a, const glm::vec3& b) {
    // Height is ignored.
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

int MapMoveConst::WalkSeconds(float distance) {
    return static_cast<int>(std::ceil(distance * meterToSec));
}

int MapMoveConst::RunEnergy(float distance) {
    // Distance 10 gives 3.609, so 4, plus 1 makes 5; distance 0 still costs 1.
    return static_cast<int>(std::ceil(distance * meterToEnergy)) + 1;
}

int MapMoveConst::RunSeconds(int energy) {
    return static_cast<int>(std::ceil(static_cast<float>(energy) * energyToSec));
}

int MapMoveConst::RunRestEnergy(int secondsLeft) {
    // 100 seconds are about 5.11 units, so 2 + 1 = 3.
    return static_cast<int>(std::ceil(static_cast<float>(secondsLeft) / meterToSec * meterToEnergy)) + 1;
}
