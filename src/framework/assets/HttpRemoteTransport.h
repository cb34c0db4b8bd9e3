#pragma once

#include <cstddef>
#include <optional>

#include "engine/assets/RemoteTransport.h"
#include "platform/http/HttpClient.h"

// Carries the web reader's http and https reads over the shared HTTP client (completions on the main thread).
class HttpRemoteTransport : public engine::RemoteTransport {
public:
    explicit HttpRemoteTransport(platform::HttpClient& client) : client_(client) {}

    Id Get(const std::string& url, std::function<void(Result)> done) override;
    Id GetLimited(const std::string& url, std::size_t maxBodyBytes,
                  std::function<void(Result)> done) override;
    void Cancel(Id id) override { client_.Cancel(id); }

    // Gives the web reader this transport over the shared client, unless it already has one (a test's).
    static void InstallIfNone();

private:
    Id Start(const std::string& url, std::optional<std::size_t> maxBodyBytes,
             std::function<void(Result)> done);

    platform::HttpClient& client_;
};
