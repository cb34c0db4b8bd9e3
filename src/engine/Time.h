#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// Frame time as the game reads it. Runtime advances it; tests may pin the UTC clock.
class Time {
public:
    using Clock = std::chrono::system_clock;

    static float deltaTime() { return State().deltaTime; }
    static float unscaledDeltaTime() { return State().unscaledDeltaTime; }
    // The scaled frame time averaged over the recent frames (a steady frame time reads as itself).
    static float smoothDeltaTime() { return State().smoothDeltaTime; }
    static float time() { return State().time; }
    static float unscaledTime() { return State().unscaledTime; }
    static float timeScale() { return State().timeScale; }
    static void setTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return State().fixedDeltaTime; }
    static void setFixedDeltaTime(float step) { State().fixedDeltaTime = step; }
    static int64_t frameCount() { return State().frameCount; }

    // The wall clock in UTC; a pinned clock moves only with the frames (and SetUtcNow).
    static Clock::time_point UtcNow();
    static void SetUtcNow(Clock::time_point now) { State().pinnedUtc = now; }
    static void UnpinUtc() { State().pinnedUtc.reset(); }
    // Milliseconds since the Unix epoch of UtcNow.
    static int64_t UtcMilliseconds();

    // Runtime only: begin a frame of `unscaledSeconds`.
    static void BeginFrame(float unscaledSeconds);
    static void Reset();

private:
    struct Data {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float smoothDeltaTime = 0.0f;
        float time = 0.0f;
        float unscaledTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        int64_t frameCount = 0;
        std::optional<Clock::time_point> pinnedUtc;
    };
    static Data& State();
};

}  // namespace engine
