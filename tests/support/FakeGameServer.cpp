/*
 * Answers the game's HTTP posts from scripts while the test changes those scripts and settings
 * from another thread. Each post is decoded, run through the responders, recorded, perhaps held,
 * and then answered. One mutex guards the state both sides share, and one condition variable wakes
 * both tests waiting for posts and posts waiting for release.
 */
#include "support/FakeGameServer.h"

#include <httplib.h>

#include "localserver/Envelope.h"
#include "localserver/LoopbackServer.h"

namespace testing_support {

FakeGameServer::FakeGameServer(std::chrono::seconds lifetime) : server_(std::make_unique<httplib::Server>()) {
    // The pattern takes a post to whatever path the client uses.
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        int status = 200;
        const std::string body = Handle(request.body, status);
        response.status = status;
        response.set_content(body, "application/json");
    });
    // One request per connection: a kept-alive connection would hold the server open on stopping.
    server_->set_keep_alive_max_count(1);
    // Held posts are let go before the server stops, which waits for them.
    loop_ = std::make_unique<localserver::LoopbackServer>(*server_, lifetime, [this] {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Notified after the lock is dropped, so a woken post can take the mutex at once.
        changed_.notify_all();
    });
    port_ = loop_->port();
}

FakeGameServer::~FakeGameServer() {
    Stop();
    // Members are destroyed in reverse order, so without this the loop would outlive the mutex and
    // condition variable that its stop callback and running posts use.
    loop_.reset();
}

void FakeGameServer::Stop() {
    {
        const std::lock_guard lock(mutex_);
        // Never set back to false, so Hold no longer delays anything after a stop.
        stopping_ = true;
    }
    changed_.notify_all();
    loop_->Stop();
}

std::string FakeGameServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FakeGameServer::Script(uint32_t requestId, Responder responder) {
    // Waits while a post is being answered. A responder must not call this or another locking
    // method here, because the mutex is not recursive.
    const std::lock_guard lock(mutex_);
    scripts_[requestId] = std::move(responder);
}

void FakeGameServer::ClearScripts() {
    const std::lock_guard lock(mutex_);
    scripts_.clear();
}

void FakeGameServer::setToken(std::string token) {
    const std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

void FakeGameServer::setServerTime(std::optional<int64_t> seconds) {
    const std::lock_guard lock(mutex_);
    serverTime_ = seconds;
}

void FakeGameServer::setErrorCode(int code) {
    const std::lock_guard lock(mutex_);
    errorCode_ = code;
}

void FakeGameServer::setRawBody(std::optional<std::string> body) {
    const std::lock_guard lock(mutex_);
    rawBody_ = std::move(body);
}

void FakeGameServer::setStatus(int status) {
    const std::lock_guard lock(mutex_);
    status_ = status;
}

void FakeGameServer::setExtraFrames(std::vector<uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    extraFrames_ = std::move(bytes);
}

void FakeGameServer::Hold() {
    const std::lock_guard lock(mutex_);
    // Holds back the reply only: a held post has already run its responders and counts for
    // WaitForPosts.
    held_ = true;
}

void FakeGameServer::Release() {
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

size_t FakeGameServer::waiting() const {
    const std::lock_guard lock(mutex_);
    // Posts that are not held raise and lower the count under one lock, so they are not seen here.
    return waiting_;
}

std::vector<FakeGameServer::Post> FakeGameServer::posts() const {
    const std::lock_guard lock(mutex_);
    // A copy, so the caller can walk it while further posts arrive.
    return posts_;
}

size_t FakeGameServer::postCount() const {
    const std::lock_guard lock(mutex_);
    return posts_.size();
}

bool FakeGameServer::WaitForPosts(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // Returns the condition's final value, so a count already reached succeeds without waiting.
    return changed_.wait_for(lock, limit, [&] { return posts_.size() >= count; });
}

std::optional<std::string> FakeGameServer::DecodeFormToken(const std::string& token) {
    return Post::DecodeFormToken(token);
}

std::string FakeGameServer::Handle(const std::string& body, int& status) {
    Post post = Post::Read(body);

    std::unique_lock lock(mutex_);
    // Responders run under the lock, so scripts cannot change while one post is answered.
    Reply reply;
    // Replies of all frames gather in one batch in frame order. With frames A, B, C and scripts
    // for A and C, the reply holds A's frames, then C's, then the extra ones; B adds nothing.
    for (const Frame& frame : post.frames) {
        const auto script = scripts_.find(frame.msgId);
        if (script != scripts_.end() && frame.request) {
            script->second(*frame.request, reply);
        }
    }
    reply.AddRaw(extraFrames_);
    // Moved only after the loop above has finished with its frames.
    posts_.push_back(std::move(post));
    changed_.notify_all();

    ++waiting_;
    changed_.wait(lock, [this] { return !held_ || stopping_; });
    --waiting_;

    // Read after the wait, so a status, body or envelope changed during a hold applies to the held
    // reply, unlike scripts and extra frames, which were used before it.
    status = status_;
    if (rawBody_) {
        return *rawBody_;
    }
    localserver::Envelope envelope;
    envelope.token = token_;
    envelope.serverTime = serverTime_;
    envelope.errorCode = errorCode_;
    return envelope.Write(reply.batch());
}

}  // namespace testing_support
