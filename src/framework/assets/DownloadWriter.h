#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Writes downloaded bodies to their files on one worker thread, in the order they came, and takes the md5 of
// each body on the way, so that neither the disk nor the hashing holds up a frame. The worker only writes
// (beside the file, then renamed over it) and hashes: paths are checked and results logged by the callers on
// the main thread.
class DownloadWriter {
public:
    // One queued write. Its results are read on the main thread once `done()`.
    class Job {
    public:
        bool done() const { return done_.load(std::memory_order_acquire); }
        bool written() const { return written_; }
        // The md5 hex of the body, taken from the bytes that were written.
        const std::string& md5() const { return md5_; }

    private:
        friend class DownloadWriter;
        std::filesystem::path file_;
        std::string bytes_;
        bool written_ = false;
        std::string md5_;
        std::atomic<bool> done_{false};
    };

    DownloadWriter() = default;
    // Finishes every queued write, then stops the worker.
    ~DownloadWriter();
    DownloadWriter(const DownloadWriter&) = delete;
    DownloadWriter& operator=(const DownloadWriter&) = delete;

    // Queues the body for `file` (an absolute path whose folder exists); the worker starts with the first.
    std::shared_ptr<const Job> Write(std::filesystem::path file, std::string bytes);
    // Blocks until every queued write has finished, so that no file appears after a reset.
    void Drain();
    // Writes queued or under way.
    std::size_t pending() const;

private:
    void Run(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::size_t busy_ = 0;
    std::jthread worker_;
};
