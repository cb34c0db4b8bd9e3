#pragma once

#include <vector>

#include "framework/Executor.h"

namespace testing_support {

// Keeps the work handed off until the test runs it: the worker of a slow or busy device.
class HeldExecutor final : public Executor {
public:
    void Post(Job job) override { jobs.push_back(std::move(job)); }
    // Runs what was held; work those jobs hand off waits for the next call.
    void RunAll() {
        auto held = std::move(jobs);
        jobs.clear();
        for (auto& job : held) job();
    }
    std::vector<Job> jobs;
};

}  // namespace testing_support
