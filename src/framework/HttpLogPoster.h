#pragma once

#include "framework/LogPoster.h"

namespace platform {
class HttpClient;
}

// Posts the remote log's records over the shared HTTP client.
class HttpLogPoster : public LogPoster {
public:
    explicit HttpLogPoster(platform::HttpClient& client) : m_Client(client) {}
    void Post(const std::string& url, const Form& form, std::function<void()> completed) override;

private:
    platform::HttpClient& m_Client;
};
