#pragma once

#include "framework/Executor.h"

namespace testing_support {

// Runs every job at once on the posting thread, so that work the client hands off is done before the next
// frame and frame counts stay exact.
class InlineExecutor final : public Executor {
public:
    void Post(Job job) override { job(); }
};

}  // namespace testing_support
