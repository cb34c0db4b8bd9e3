#include "support/FakeGameServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "framework/Base64.h"
#include "support/Loopback.h"

namespace testing_support {

const std::string* FakeGameServer::Post::Field(const std::string& name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

void FakeGameServer::Reply::AddFrame(uint32_t msgId, std::string payload) {
    const auto length = static_cast<uint32_t>(payload.size() + 6);
    const uint8_t header[6] = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length),
                               static_cast<uint8_t>(msgId >> 8),   static_cast<uint8_t>(msgId)};
    batch_.insert(batch_.end(), header, header + 6);
    batch_.insert(batch_.end(), payload.begin(), payload.end());
}

void FakeGameServer::Reply::AddRaw(std::vector<uint8_t> bytes) {
    batch_.insert(batch_.end(), bytes.begin(), bytes.end());
}

FakeGameServer::FakeGameServer(std::chrono::seconds lifetime) : server_(std::make_unique<httplib::Server>()) {
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        int status = 200;
        const std::string body = Handle(request.body, status);
        response.status = status;
        response.set_content(body, "application/json");
    });
    // One request per connection: a kept-alive connection would hold the server open on stopping.
    server_->set_keep_alive_max_count(1);
    port_ = StartLoopback(*server_, thread_);
    watchdog_ = std::thread([this, lifetime] {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, lifetime, [this] { return stopping_; });
        stopping_ = true;
        changed_.notify_all();
        lock.unlock();
        server_->stop();
    });
}

FakeGameServer::~FakeGameServer() {
    Stop();
    if (watchdog_.joinable()) {
        watchdog_.join();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void FakeGameServer::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
}

std::string FakeGameServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FakeGameServer::Script(uint32_t requestId, Responder responder) {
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
    return waiting_;
}

std::vector<FakeGameServer::Post> FakeGameServer::posts() const {
    const std::lock_guard lock(mutex_);
    return posts_;
}

size_t FakeGameServer::postCount() const {
    const std::lock_guard lock(mutex_);
    return posts_.size();
}

bool FakeGameServer::WaitForPosts(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return posts_.size() >= count; });
}

std::optional<std::string> FakeGameServer::DecodeFormToken(const std::string& token) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '+') {
            out.push_back(' ');
        } else if (token[i] != '%') {
            out.push_back(token[i]);
        } else {
            if (i + 2 >= token.size()) {
                return std::nullopt;
            }
            const int high = hex(token[i + 1]);
            const int low = hex(token[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return out;
}

std::string FakeGameServer::Handle(const std::string& body, int& status) {
    Post post;
    post.body = body;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        const auto name = DecodeFormToken(pair.substr(0, eq));
        const auto value = DecodeFormToken(eq == std::string::npos ? "" : pair.substr(eq + 1));
        post.fields.emplace_back(name.value_or("<bad escape>"), value.value_or("<bad escape>"));
        start = end + 1;
    }
    if (const std::string* data = post.Field("data")) {
        post.data = Base64::Decode(*data);
    }
    if (post.data) {
        // Our own cutter, independent of the client's.
        const std::vector<uint8_t>& batch = *post.data;
        size_t p = 0;
        while (p + 6 <= batch.size()) {
            const uint32_t length = (uint32_t{batch[p]} << 24) | (uint32_t{batch[p + 1]} << 16) |
                                    (uint32_t{batch[p + 2]} << 8) | uint32_t{batch[p + 3]};
            if (length < 6 || length > batch.size() - p) {
                break;
            }
            Frame frame;
            frame.msgId = (uint32_t{batch[p + 4]} << 8) | uint32_t{batch[p + 5]};
            frame.payload.assign(batch.begin() + static_cast<long>(p + 6),
                                 batch.begin() + static_cast<long>(p + length));
            if (const auto* type = MessageUtil::GetMessageType(frame.msgId)) {
                std::shared_ptr<google::protobuf::Message> request(type->New());
                if (request->ParseFromArray(frame.payload.data(), static_cast<int>(frame.payload.size()))) {
                    frame.request = std::move(request);
                }
            }
            post.frames.push_back(std::move(frame));
            p += length;
        }
        post.framesComplete = p == batch.size();
    }

    std::unique_lock lock(mutex_);
    // Responders run under the lock, so scripts cannot change while one post is answered.
    Reply reply;
    for (const Frame& frame : post.frames) {
        const auto script = scripts_.find(frame.msgId);
        if (script != scripts_.end() && frame.request) {
            script->second(*frame.request, reply);
        }
    }
    reply.AddRaw(extraFrames_);
    posts_.push_back(std::move(post));
    changed_.notify_all();

    ++waiting_;
    changed_.wait(lock, [this] { return !held_ || stopping_; });
    --waiting_;

    status = status_;
    if (rawBody_) {
        return *rawBody_;
    }
    nlohmann::json envelope = {
        {"token", token_}, {"errorCode", errorCode_}, {"data", Base64::Encode(reply.batch())}};
    if (serverTime_) {
        envelope["serverTime"] = *serverTime_;
    }
    return envelope.dump();
}

}  // namespace testing_support
