/*
 * Paces the engine by sleeping after each step until one period past the frame's start, so the
 * step's own time is absorbed into the period.
 */
#include "app/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/Runtime.h"

long long FrameLoop::Run(std::optional<long long> frameLimit) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frames = 0;
    while (!engine::Application::quitRequested() && (!frameLimit || frames < *frameLimit)) {
        const int fps = engine::Application::targetFrameRate();
        const auto period = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 1.0 / 60.0);
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine::Runtime::Step(dt);
        ++frames;
        const auto next = now + std::chrono::duration_cast<Clock::duration>(period);
        // At 60 fps a 5 ms step leaves about 11.7 ms of sleep. A step longer than the period does
        // not sleep, and the lost time shows up in the next dt.
        std::this_thread::sleep_until(next);
    }
    return frames;
}
