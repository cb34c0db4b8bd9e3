#include "framework/assets/DownloadWriter.h"

#include "engine/FileUtil.h"
#include "framework/Util.h"

DownloadWriter::~DownloadWriter() {
    Drain();
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

std::shared_ptr<const DownloadWriter::Job> DownloadWriter::Write(std::filesystem::path file,
                                                                 std::string bytes) {
    auto job = std::make_shared<Job>();
    job->file_ = std::move(file);
    job->bytes_ = std::move(bytes);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
        if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    wake_.notify_one();
    return job;
}

void DownloadWriter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

std::size_t DownloadWriter::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + busy_;
}

void DownloadWriter::Run(std::stop_token stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
        std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        job->md5_ = Util::HashToMD5Hex(job->bytes_);
        job->written_ = engine::FileUtil::WriteAtomically(job->file_, job->bytes_);
        job->bytes_ = std::string();
        job->done_.store(true, std::memory_order_release);
        job.reset();
        lock.lock();
        --busy_;
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}
