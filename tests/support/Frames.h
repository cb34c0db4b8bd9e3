#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace platform {
class HttpClient;
}

namespace testing_support {

// One frame as the launcher runs it: the engine frame of `dt` seconds, then the tick list with the frame's
// whole milliseconds.
void LauncherFrame(float dt = 1.0f / 60.0f);

// Runs `frame` until `done` holds: how many frames that took (0 when it held already), or nothing when it
// still does not hold after `limit` frames. The client's own work answers within frames, so a test can say
// how many.
std::optional<int> FramesUntil(
    const std::function<bool()>& done, int limit,
    const std::function<void()>& frame = [] { LauncherFrame(); });

// Waits a little for the shared HTTP client's network activity.
void WaitForHttp();

// For work that waits on a loopback peer: frames until `done` holds, running `wait` (by default a wait for
// the shared HTTP client's network activity) between them; false once `limit` of wall time has passed.
bool StepUntil(
    const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
    const std::function<void()>& frame = [] { LauncherFrame(); },
    const std::function<void()>& wait = WaitForHttp);

// Polls one HTTP client, without frames, until `done` holds; false once `limit` of wall time has passed.
bool PollUntil(platform::HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace testing_support
