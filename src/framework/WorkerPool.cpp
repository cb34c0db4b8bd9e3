#include "framework/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(size_t threads) {
    m_Workers.reserve(std::max<size_t>(threads, 1));
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) m_Workers.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    // Each job queued keeps its count, so the workers run them all before they meet their stops.
    m_Ready.release(static_cast<std::ptrdiff_t>(m_Workers.size()));
    for (std::thread& worker : m_Workers) worker.join();
}

void WorkerPool::Post(Job job) {
    {
        const std::lock_guard lock(m_Lock);
        m_Jobs.push_back(std::move(job));
    }
    m_Ready.release();
}

void WorkerPool::Work() {
    for (;;) {
        m_Ready.acquire();
        Job job;
        {
            const std::lock_guard lock(m_Lock);
            if (m_Jobs.empty()) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job();
    }
}
