#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// An account-binding service on 127.0.0.1 (a free port): every form post is recorded and answered with the
// scripted status and body. It stops when destroyed, or by itself after `lifetime`.
class BindingService {
public:
    using Form = std::multimap<std::string, std::string>;

    explicit BindingService(std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~BindingService();
    BindingService(const BindingService&) = delete;
    BindingService& operator=(const BindingService&) = delete;

    std::string url() const;
    void setBody(std::string body);
    void setStatus(int status);
    // The decoded forms of the posts received, in arrival order.
    std::vector<Form> posts() const;
    void Stop();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::thread watchdog_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::string body_ = R"({"code":0})";
    int status_ = 200;
    std::vector<Form> posts_;
};

}  // namespace testing_support
