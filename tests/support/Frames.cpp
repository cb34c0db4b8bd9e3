/*
 * Drives frames for tests, either counted or bounded by wall time. The loops take the condition,
 * the frame and the wait as functions, so the same timed loop serves the whole launcher frame and
 * a single polled client.
 */
#include "support/Frames.h"

#include <cmath>

#include "engine/Runtime.h"
#include "framework/Ticker.h"
#include "platform/http/HttpClient.h"

namespace testing_support {

void LauncherFrame(float dt) {
    engine::Runtime::Step(dt);
    // The fraction is dropped each frame: at 1/60 s the ticker gets 16 ms, so 60 frames advance it
    // by 960 ms.
    Ticker::Tick(static_cast<uint32_t>(std::floor(dt * 1000.0f)));
}

std::optional<int> FramesUntil(const std::function<bool()>& done, int limit,
                               const std::function<void()>& frame) {
    // Checks once more than it steps: with a limit of 2 it runs at most two frames and checks
    // three times, the last after the second frame.
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) return frames;
        if (frames < limit) frame();
    }
    return std::nullopt;
}

void WaitForHttp() {
    platform::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(5));
}

bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& frame, const std::function<void()>& wait) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // Looked at only after `done` has failed, so a condition that already holds succeeds even
        // with a zero limit. One wait and one frame may run past the deadline.
        if (std::chrono::steady_clock::now() > deadline) return false;
        wait();
        frame();
    }
    return true;
}

bool PollUntil(platform::HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    return StepUntil(
        done, limit, [&client] { client.Poll(); },
        [&client] { client.WaitForActivity(std::chrono::milliseconds(5)); });
}

}  // namespace testing_support
