#pragma once

#include <unordered_map>

#include "engine/assets/RemoteTransport.h"
#include "platform/http/HttpClient.h"

namespace platform {

// Carries the engine's web reads over the shared HTTP client.
class HttpRemoteTransport : public engine::RemoteTransport {
public:
    explicit HttpRemoteTransport(HttpClient& client) : client_(client) {}
    ~HttpRemoteTransport() override;

    Id Get(const std::string& url, std::function<void(Result)> done) override;
    void Cancel(Id id) override;

private:
    HttpClient& client_;
    std::unordered_map<Id, HttpClient::RequestId> open_;
    Id nextId_ = 1;
};

}  // namespace platform
