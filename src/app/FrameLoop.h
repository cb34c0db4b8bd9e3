#pragma once

#include <optional>

// Steps the engine in real time at the application's target frame rate until it quits, or for a number of
// frames.
class FrameLoop {
public:
    // Returns the number of frames run.
    static long long Run(std::optional<long long> frameLimit);
};
