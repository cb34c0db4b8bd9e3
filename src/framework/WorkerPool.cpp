#include "framework/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(size_t threads) {
    m_Workers.reserve(std::max<size_t>(threads, 1));
    for (size_t i = 0; i < std::max<size_t>(threads, 1); ++i) m_Workers.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_Lock);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& worker : m_Workers) worker.join();
}

void WorkerPool::Post(Job job) {
    {
        const std::lock_guard lock(m_Lock);
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

void WorkerPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_Lock);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Jobs.empty()) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job();
    }
}
