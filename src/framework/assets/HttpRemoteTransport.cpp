/*
 * Hands the web reader's requests to the HTTP client and turns each response into the reader's
 * Result. Get and GetLimited differ only in the body cap they pass to Start, which wraps the
 * caller's callback and issues the request. The reader uses this transport once InstallIfNone has
 * registered it.
 */
#include "framework/assets/HttpRemoteTransport.h"

#include <chrono>
#include <memory>

#include "engine/assets/WebRequest.h"

engine::RemoteTransport::Id HttpRemoteTransport::Get(const std::string& url,
                                                     std::function<void(Result)> done) {
    return Start(url, std::nullopt, std::move(done));
}

engine::RemoteTransport::Id HttpRemoteTransport::GetLimited(const std::string& url, std::size_t maxBodyBytes,
                                                            std::function<void(Result)> done) {
    return Start(url, maxBodyBytes, std::move(done));
}

engine::RemoteTransport::Id HttpRemoteTransport::Start(const std::string& url,
                                                       std::optional<std::size_t> maxBodyBytes,
                                                       std::function<void(Result)> done) {
    // The transfer's own limit matches the reader's, so a stalled connection is dropped by the client as
    // well.
    const auto limit =
        std::chrono::milliseconds(static_cast<long long>(engine::WebRequest::timeoutSeconds() * 1000.0f));
    return client_.Get(
        url,
        [done = std::move(done)](const platform::HttpResponse& response) {
            Result result;
            result.status = response.status;
            result.error = response.error;
            // A finished reply with status 404 still gives ok = false: its body stays empty, while
            // status and error reach the caller all the same.
            result.ok = response.ok() && response.status >= 200 && response.status < 300;
            // One copy: from iterators the string would build a temporary first.
            if (result.ok)
                result.body.assign(reinterpret_cast<const char*>(response.body.data()), response.body.size());
            done(std::move(result));
        },
        limit, maxBodyBytes);
}

void HttpRemoteTransport::InstallIfNone() {
    // The first transport registered stays, so repeated calls change nothing.
    if (engine::WebRequest::remoteTransport()) return;
    engine::WebRequest::SetRemoteTransport(
        std::make_shared<HttpRemoteTransport>(platform::HttpClient::Shared()));
}
