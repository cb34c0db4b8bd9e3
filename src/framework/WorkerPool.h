#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "framework/Executor.h"

// A fixed number of worker threads taking jobs in the order they were posted; a job reports its own failures
// and throws nothing. Going away, the pool runs what is still queued and then joins its workers, so no job is
// lost and no worker outlives it.
class WorkerPool final : public Executor {
public:
    explicit WorkerPool(size_t threads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(Job job) override;

private:
    void Work();

    std::mutex m_Lock;
    // One count per job posted and one per worker told to stop. Unlike a condition variable's signal, a
    // release never waits for workers woken before to have run, so posting never holds up its thread.
    std::counting_semaphore<> m_Ready{0};
    std::deque<Job> m_Jobs;
    std::vector<std::thread> m_Workers;
};
