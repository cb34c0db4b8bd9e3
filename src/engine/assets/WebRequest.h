#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/RemoteTransport.h"
#include "engine/assets/Texture2D.h"

namespace engine {

// The web-style reader: "file://" URLs and "jar:file://<package>!/<entry>" read local files, http and https
// go through the RemoteTransport. Results are read on the main thread, never before the frame after the
// request; a transfer that outlasts the time-out (unscaled seconds, a setting) ends with an error.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A picture read: the body (at most `maxBodyBytes`) is decoded as PNG or JPEG; a longer body or one that
    // is neither ends the request with an error.
    static std::shared_ptr<WebRequest> GetTexture(std::string url, std::size_t maxBodyBytes = kNoLimit);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    // Polls: true once the read has finished, failed or timed out.
    bool isDone();
    // Empty unless the read failed.
    const std::string& error() const { return error_; }
    const std::string& bytes() const { return bytes_; }
    // Hands the received bytes over and keeps none (a body that goes on to a file).
    std::string TakeBytes() {
        std::string taken = std::move(bytes_);
        bytes_.clear();
        return taken;
    }
    const std::string& text() const { return bytes_; }
    // The received bytes opened as a bundle (once); nothing when they are not one.
    std::shared_ptr<AssetBundle> assetBundle();
    // The decoded picture of a GetTexture request that succeeded.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Stops a transfer; a finished request keeps its results.
    void Dispose();

    static float timeoutSeconds();
    static void SetTimeoutSeconds(float seconds);
    static void SetRemoteTransport(std::shared_ptr<RemoteTransport> transport);
    static std::shared_ptr<RemoteTransport> remoteTransport();
    // Default time-out, no transport (tests).
    static void Reset();

private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Start();
    void ReadLocal();
    void Finish(std::string error, std::string bytes);
    // A texture request's check of what arrived; a failure becomes the request's error.
    void DecodeTexture();

    std::string url_;
    std::string error_;
    std::string bytes_;
    std::shared_ptr<AssetBundle> bundle_;
    std::shared_ptr<Texture2D> texture_;
    std::size_t maxBodyBytes_ = kNoLimit;
    bool wantsTexture_ = false;
    bool bundleTried_ = false;
    bool done_ = false;
    bool local_ = false;
    std::int64_t startFrame_ = 0;
    float startTime_ = 0.0f;
    float timeout_ = 0.0f;
    RemoteTransport::Id transferId_ = 0;
    std::weak_ptr<RemoteTransport> transport_;
};

// co_await WaitForRequest{request}: resumes on the first later frame on which the request is done.
struct WaitForRequest : WaitUntil {
    explicit WaitForRequest(std::shared_ptr<WebRequest> request)
        : WaitUntil{[request = std::move(request)] { return request->isDone(); }} {}
};

}  // namespace engine
