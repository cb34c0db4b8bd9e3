#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "framework/pool/IPoolObjective.h"
#include "platform/http/HttpClient.h"

// One form post in flight, taken from the plain-object pool. The post has no time-out of its own; a Request
// routine that is stopped (its component gone) cancels the transfer, and no handler runs afterwards.
class HttpRequest : public IPoolObjective {
public:
    HttpRequest() = default;
    ~HttpRequest() override = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Posts `data` to `url`, waits for the outcome, then calls completeHandler2 with the body, or
    // errorHandler when the post failed (no response, or an HTTP error status).
    engine::Routine Request();
    void Reset() override;

    std::function<void(const std::string& text)> completeHandler2;
    std::function<void()> errorHandler;
    std::string url;
    platform::HttpForm data;
};
