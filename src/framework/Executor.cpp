#include "framework/Executor.h"

#include "framework/WorkerPool.h"

namespace {

// Two workers: the unscrambling of a few containers at a time never needs more.
constexpr size_t kWorkers = 2;

std::shared_ptr<Executor>& Replacement() {
    static std::shared_ptr<Executor> replacement;
    return replacement;
}

}  // namespace

Executor& Executor::Current() {
    if (const std::shared_ptr<Executor>& replacement = Replacement()) return *replacement;
    // Made on first use only: a run that never unscrambles starts no thread.
    static WorkerPool pool(kWorkers);
    return pool;
}

void Executor::Use(std::shared_ptr<Executor> executor) {
    Replacement() = std::move(executor);
}
