#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/RemoteTransport.h"
#include "engine/assets/WebRequest.h"

namespace fuzzing {

// Stands in for the network: every read is answered, on the next `Pump`, with the body `serve` gives for its
// URL. Installed as the web reader's transport for as long as it lives.
class FuzzTransport : public engine::RemoteTransport {
public:
    using Serve = std::function<Result(const std::string& url)>;

    static std::shared_ptr<FuzzTransport> Install(Serve serve) {
        auto transport = std::make_shared<FuzzTransport>(std::move(serve));
        engine::WebRequest::SetRemoteTransport(transport);
        return transport;
    }

    explicit FuzzTransport(Serve serve) : serve_(std::move(serve)) {}

    Id Get(const std::string& url, std::function<void(Result)> done) override {
        pending_.emplace(++last_, Read{url, std::move(done)});
        return last_;
    }
    void Cancel(Id id) override { pending_.erase(id); }

    // Answers what was asked so far; reads made by the answers wait for the next call.
    void Pump() {
        auto answering = std::move(pending_);
        pending_.clear();
        for (auto& [id, read] : answering) read.done(serve_(read.url));
    }

private:
    struct Read {
        std::string url;
        std::function<void(Result)> done;
    };
    Serve serve_;
    std::map<Id, Read> pending_;
    Id last_ = 0;
};

}  // namespace fuzzing
