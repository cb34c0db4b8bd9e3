#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace testing_support {

// Work a fake SDK finishes on the engine's next frame, on the main thread, as the SDKs it stands for call
// back. Make it after the engine was reset: a reset drops its frame callback.
class NextFrame {
public:
    NextFrame() = default;
    ~NextFrame() {
        if (id_) engine::Runtime::RemoveCallback(id_);
    }
    NextFrame(const NextFrame&) = delete;
    NextFrame& operator=(const NextFrame&) = delete;

    void Post(std::function<void()> task) {
        pending_.push_back(std::move(task));
        if (!id_) id_ = engine::Runtime::AddFrameCallback([this] { Run(); });
    }
    size_t pending() const { return pending_.size(); }

private:
    void Run() {
        engine::Runtime::RemoveCallback(id_);
        id_ = 0;
        for (auto& task : std::exchange(pending_, {})) task();
    }

    std::vector<std::function<void()>> pending_;
    engine::Runtime::CallbackId id_ = 0;
};

}  // namespace testing_support
