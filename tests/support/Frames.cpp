#include "support/Frames.h"

#include <cmath>

#include "engine/Runtime.h"
#include "framework/Ticker.h"
#include "platform/http/HttpClient.h"

namespace testing_support {

namespace {

bool WaitOnNetwork(platform::HttpClient& client, const std::function<bool()>& done,
                   std::chrono::milliseconds limit, const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.WaitForActivity(std::chrono::milliseconds(5));
        step();
    }
    return true;
}

}  // namespace

void LauncherFrame(float dt) {
    engine::Runtime::Step(dt);
    Ticker::Tick(static_cast<uint32_t>(std::floor(dt * 1000.0f)));
}

std::optional<int> FramesUntil(const std::function<bool()>& done, int limit,
                               const std::function<void()>& frame) {
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) return frames;
        if (frames < limit) frame();
    }
    return std::nullopt;
}

bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& frame) {
    return WaitOnNetwork(platform::HttpClient::Shared(), done, limit, frame);
}

bool PollUntil(platform::HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    return WaitOnNetwork(client, done, limit, [&client] { client.Poll(); });
}

}  // namespace testing_support
