/*
 * Plays back scripted dependency checks on the caller's thread and runs callbacks on spawned
 * threads. The setters store handlers, the send methods look them up when their thread runs, and
 * Join collects the threads.
 */
#pragma once

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/PushMessaging.h"

namespace testing_support {

// A scripted push SDK that answers from threads of its own, as the real one does: the fix completes on one,
// and SendToken and SendMessage call the handlers from one. Join waits for them all.
class FakePushMessaging : public platform::OfflinePushMessaging {
public:
    // The answers of successive dependency checks; the last one repeats.
    std::vector<DependencyStatus> statuses{DependencyStatus::Available};
    // A check that throws does not use up an entry of the statuses.
    bool throwOnCheck = false;

    // The threads use this object's members, and destroying a joinable std::thread ends the
    // program.
    ~FakePushMessaging() override { Join(); }

    DependencyStatus CheckDependencies() override {
        OfflinePushMessaging::CheckDependencies();
        if (throwOnCheck) throw std::runtime_error("the push SDK cannot be asked");
        const std::lock_guard lock(mutex_);
        // With two statuses, checks 0, 1, 2 read entries 0, 1, 1. An empty list makes at() throw.
        const DependencyStatus status = statuses.at(std::min(checks_, statuses.size() - 1));
        ++checks_;
        return status;
    }
    void FixDependenciesAsync(std::function<void()> done) override {
        // The base gets null, so the callback runs only from the spawned thread.
        OfflinePushMessaging::FixDependenciesAsync(nullptr);
        Spawn([done = std::move(done)] {
            if (done) done();
        });
    }
    void SetTokenReceived(std::function<void(const std::string&)> handler) override {
        OfflinePushMessaging::SetTokenReceived(nullptr);
        // Handlers run under this lock, so once a replacement returns the old handler is no longer
        // running.
        const std::lock_guard lock(mutex_);
        onToken_ = std::move(handler);
    }
    void SetMessageReceived(std::function<void(const Message&)> handler) override {
        OfflinePushMessaging::SetMessageReceived(nullptr);
        const std::lock_guard lock(mutex_);
        onMessage_ = std::move(handler);
    }

    void SendToken(const std::string& token) {
        Spawn([this, token] {
            // Held during the call, so a handler must not set handlers, check dependencies or send
            // from here: that would deadlock.
            const std::lock_guard lock(mutex_);
            if (onToken_) onToken_(token);
        });
    }
    void SendMessage(const Message& message) {
        Spawn([this, message] {
            const std::lock_guard lock(mutex_);
            if (onMessage_) onMessage_(message);
        });
    }
    void Join() {
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(mutex_);
            // Taken out under the lock but joined without it, because the threads need the mutex
            // to finish. A second Join finds an empty list.
            threads.swap(threads_);
        }
        for (std::thread& thread : threads) thread.join();
    }

private:
    template <class F>
    void Spawn(F work) {
        const std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(work));
    }

    // Guards the members below, not the public script fields, which should be set before checks
    // begin.
    std::mutex mutex_;
    std::vector<std::thread> threads_;
    size_t checks_ = 0;
    std::function<void(const std::string&)> onToken_;
    std::function<void(const Message&)> onMessage_;
};

}  // namespace testing_support
