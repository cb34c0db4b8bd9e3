/*
 * Holds one shared set of frame times that BeginFrame advances once per frame and Reset puts back
 * to its defaults.
 */
#include "engine/Time.h"

namespace engine {

Time::Data& Time::State() {
    static Data data;
    return data;
}

Time::Clock::time_point Time::UtcNow() {
    const auto& pinned = State().pinnedUtc;
    return pinned ? *pinned : Clock::now();
}

int64_t Time::UtcMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

void Time::BeginFrame(float unscaledSeconds) {
    Data& d = State();
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    d.unscaledDeltaTime = unscaledSeconds;
    // At a time scale of 0.5, a 0.02 s frame adds 0.01 to time and 0.02 to unscaledTime.
    d.deltaTime = unscaledSeconds * d.timeScale;
    d.unscaledTime += unscaledSeconds;
    d.time += d.deltaTime;
    // The first frame starts the average; later ones move it a fifth of the way.
    d.smoothDeltaTime =
        d.frameCount == 0 ? d.deltaTime : d.smoothDeltaTime + (d.deltaTime - d.smoothDeltaTime) * 0.2f;
    ++d.frameCount;
    // A pinned clock moves by unscaled seconds, so it still advances when the time scale is 0.
    if (d.pinnedUtc)
        *d.pinnedUtc +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(unscaledSeconds));
}

void Time::Reset() {
    State() = Data{};
}

}  // namespace engine
