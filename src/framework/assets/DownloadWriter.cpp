/*
 * Hands each body to the executor to be hashed and written, and reports back through the shared
 * Job.
 */
#include "framework/assets/DownloadWriter.h"

#include "engine/FileUtil.h"
#include "framework/Executor.h"
#include "framework/Util.h"

std::shared_ptr<const DownloadWriter::Job> DownloadWriter::Write(std::filesystem::path file,
                                                                 std::string bytes) {
    auto job = std::make_shared<Job>();
    job->file_ = std::move(file);
    job->bytes_ = std::move(bytes);
    // Counted before the post, so the job cannot count down first.
    pending_->fetch_add(1, std::memory_order_acq_rel);
    Executor::Current().Post([job, pending = pending_] {
        // Filled completely before it is published.
        job->md5_ = Util::HashToMD5Hex(job->bytes_);
        job->written_ = engine::FileUtil::WriteAtomically(job->file_, job->bytes_);
        job->bytes_ = std::string();
        // Lowered before done is set, so a caller that sees done no longer finds this write in
        // pending().
        pending->fetch_sub(1, std::memory_order_acq_rel);
        job->done_.store(true, std::memory_order_release);
    });
    return job;
}
