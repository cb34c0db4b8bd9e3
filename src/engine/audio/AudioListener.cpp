/*
 * Clamps the global volume to 0 to 1, with NaN as silence.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::setVolume(float value) {
    State().volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
