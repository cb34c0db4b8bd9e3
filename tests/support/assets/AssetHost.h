#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/Loopback.h"

namespace assettest {

// A loopback asset host serving the files of a folder (a packer's output) under "/<prefix>/"; a query is
// ignored, as a real host does. Stops with its owner.
class AssetHost {
public:
    AssetHost(std::filesystem::path root, std::string prefix)
        : root_(std::move(root)), prefix_(std::move(prefix)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests_;
            const std::string wanted = "/" + prefix_ + "/";
            if (request.path.rfind(wanted, 0) != 0 || request.path.find("..") != std::string::npos) {
                response.status = 404;
                return;
            }
            std::ifstream in(root_ / request.path.substr(wanted.size()), std::ios::binary);
            if (!in) {
                response.status = 404;
                return;
            }
            response.set_content(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                "application/octet-stream");
        });
        // One request per connection: a kept-alive connection would hold the server's stop for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = testing_support::StartLoopback(server_, thread_);
    }
    ~AssetHost() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    AssetHost(const AssetHost&) = delete;
    AssetHost& operator=(const AssetHost&) = delete;

    // "http://127.0.0.1:<port>/<prefix>/"
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + prefix_ + "/"; }
    int requests() const { return requests_; }

private:
    std::filesystem::path root_;
    std::string prefix_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace assettest
