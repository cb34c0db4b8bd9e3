#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "localserver/AssetFiles.h"
#include "support/Loopback.h"

namespace assettest {

// A loopback asset host serving the files of a folder (a packer's output) under "/<prefix>/", as the local
// server's asset host does; a query is ignored, as a real host does. Paths can be made to fail (404), to
// never answer (until the host stops, at most `kHangLimit`) or to close the connection half-way through the
// body. Every request is counted by its path below the prefix. Stops with its owner.
class AssetHost {
public:
    static constexpr std::chrono::seconds kHangLimit{30};

    AssetHost(std::filesystem::path root, std::string prefix) : files_(std::move(root), std::move(prefix)) {
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests_;
            const auto named = files_.Relative(request.path);
            if (!named) {
                response.status = 404;
                return;
            }
            const std::string& relative = *named;
            Behaviour behaviour = Count(relative);
            if (behaviour == Behaviour::Missing) {
                response.status = 404;
                return;
            }
            if (behaviour == Behaviour::Hang) {
                // Held until the path is given another behaviour, the host stops, or the limit passes.
                const auto until = std::chrono::steady_clock::now() + kHangLimit;
                while (behaviour == Behaviour::Hang && !stopping_ &&
                       std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    behaviour = Current(relative);
                }
                if (behaviour == Behaviour::Hang) {
                    response.status = 503;
                    return;
                }
                if (behaviour == Behaviour::Missing) {
                    response.status = 404;
                    return;
                }
            }
            auto bytes = files_.Read(relative);
            if (!bytes) {
                response.status = 404;
                return;
            }
            auto body = std::make_shared<std::string>(std::move(*bytes));
            if (behaviour == Behaviour::CutOff) {
                // The full length is announced, half is sent, then the connection closes.
                response.set_content_provider(body->size(), "application/octet-stream",
                                              [body](size_t, size_t, httplib::DataSink& sink) {
                                                  sink.write(body->data(), body->size() / 2);
                                                  return false;
                                              });
                return;
            }
            response.set_content(*body, "application/octet-stream");
        });
        // One request per connection: a kept-alive connection would hold the server's stop for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = testing_support::StartLoopback(server_, thread_);
    }
    ~AssetHost() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    AssetHost(const AssetHost&) = delete;
    AssetHost& operator=(const AssetHost&) = delete;

    // "http://127.0.0.1:<port>/<prefix>/"
    std::string baseUrl() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + files_.prefix() + "/";
    }
    int requests() const { return requests_; }
    // Requests for a path below the prefix ("Android/gameflag.json"), any query ignored.
    int requests(const std::string& relative) const {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = counts_.find(relative);
        return it == counts_.end() ? 0 : it->second;
    }
    // How a path below the prefix answers from now on.
    void Fail(const std::string& relative) { Set(relative, Behaviour::Missing); }
    void Hang(const std::string& relative) { Set(relative, Behaviour::Hang); }
    void CutOff(const std::string& relative) { Set(relative, Behaviour::CutOff); }
    void Serve(const std::string& relative) { Set(relative, Behaviour::Serve); }

private:
    enum class Behaviour { Serve, Missing, Hang, CutOff };

    Behaviour Count(const std::string& relative) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[relative];
        const auto it = behaviours_.find(relative);
        return it == behaviours_.end() ? Behaviour::Serve : it->second;
    }
    Behaviour Current(const std::string& relative) const {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = behaviours_.find(relative);
        return it == behaviours_.end() ? Behaviour::Serve : it->second;
    }
    void Set(const std::string& relative, Behaviour behaviour) {
        std::lock_guard<std::mutex> lock(mutex_);
        behaviours_[relative] = behaviour;
    }

    localserver::AssetFiles files_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::map<std::string, Behaviour> behaviours_;
    std::thread thread_;
};

}  // namespace assettest
