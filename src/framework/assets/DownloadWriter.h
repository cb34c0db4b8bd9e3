#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// Writes downloaded bodies to their files through the executor, taking the md5 of each body on the way, so
// that neither the disk nor the hashing holds up a frame. A job only writes (beside the file, then renamed
// over it) and hashes: paths are checked and results logged by the callers on the main thread.
class DownloadWriter {
public:
    // One write handed off. Its results are read on the main thread once `done()`.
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

    // Hands the body for `file` (an absolute path) to the executor.
    std::shared_ptr<const Job> Write(std::filesystem::path file, std::string bytes);
    // Writes handed off and not done yet.
    std::size_t pending() const { return pending_->load(std::memory_order_acquire); }

private:
    // Shared with the jobs, so that a job never outlives what it counts down.
    std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
};
