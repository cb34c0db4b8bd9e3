/*
 * Runs a small HTTP server on its own thread that records form posts and answers with the scripted
 * status and body. Request handlers, the setters and the watchdog thread share their state under
 * one mutex. The watchdog stops the server when the lifetime runs out or when Stop wakes it.
 */
#include "support/BindingService.h"

#include <httplib.h>

#include "support/Loopback.h"

namespace testing_support {

BindingService::BindingService(std::chrono::seconds lifetime) : server_(std::make_unique<httplib::Server>()) {
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        posts_.emplace_back(request.params.begin(), request.params.end());
        response.status = status_;
        response.set_content(body_, "application/json");
    });
    server_->set_keep_alive_max_count(1);
    port_ = StartLoopback(*server_, thread_);
    watchdog_ = std::thread([this, lifetime] {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, lifetime, [this] { return stopping_; });
        stopping_ = true;
        // Released before stop because a running handler may need the mutex to finish.
        lock.unlock();
        server_->stop();
    });
}

BindingService::~BindingService() {
    Stop();
    // Stop has already set the flag and woken the watchdog, so this join does not last for the
    // rest of the lifetime.
    if (watchdog_.joinable()) watchdog_.join();
    if (thread_.joinable()) thread_.join();
}

void BindingService::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
}

std::string BindingService::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/bind";
}

void BindingService::setBody(std::string body) {
    const std::lock_guard lock(mutex_);
    body_ = std::move(body);
}

void BindingService::setStatus(int status) {
    const std::lock_guard lock(mutex_);
    status_ = status;
}

std::vector<BindingService::Form> BindingService::posts() const {
    const std::lock_guard lock(mutex_);
    return posts_;
}

}  // namespace testing_support
