#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The outcome of one transfer. `error` is set when no complete response arrived (refused connection,
// time-out, broken transfer); an HTTP error status is a response like any other.
struct HttpResponse {
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;

    bool ok() const { return error.empty(); }
    std::string text() const { return std::string(body.begin(), body.end()); }
};

using HttpForm = std::vector<std::pair<std::string, std::string>>;

// HTTP over one libcurl multi handle, driven from the main thread: Poll advances every transfer without
// blocking and runs the completions of finished ones. No thread of its own, no locks.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the whole program shares; it polls itself once per engine frame (a frame callback).
    // Only reaching it has no effect.
    static HttpClient& Shared();

    // `timeout` and `maxBodyBytes` override the client's time and body limits for this transfer alone.
    RequestId Get(std::string url, Completion done, std::optional<std::chrono::milliseconds> timeout = {},
                  std::optional<size_t> maxBodyBytes = {});
    // Posts the fields as "application/x-www-form-urlencoded", names and values escaped, in order.
    RequestId PostForm(std::string url, const HttpForm& fields, Completion done,
                       std::optional<std::chrono::milliseconds> timeout = {});

    // Drops a transfer; its completion never runs. Unknown ids are ignored.
    void Cancel(RequestId id);
    // Drops every transfer (tests, shutdown); no completion runs.
    void CancelAll();

    // Advances all transfers and runs the completions of those that finished, in the order they finished.
    // A completion may start or cancel transfers.
    void Poll();
    // Blocks until a transfer has something to do, at most `limit` (bounded test loops; never in a frame).
    void WaitForActivity(std::chrono::milliseconds limit);

    // Time limit of each transfer started from now on; zero (the default) means none.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }

    // Largest response body accepted; a longer one fails the transfer. Applies to transfers started from now
    // on.
    void setMaxBodyBytes(size_t limit) { maxBodyBytes_ = limit; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    size_t inFlight() const { return transfers_.size(); }

    static std::string Escape(std::string_view text);
    static std::string EncodeForm(const HttpForm& fields);

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };
    struct PolledEachFrame {};

    explicit HttpClient(PolledEachFrame);

    RequestId Start(std::unique_ptr<Transfer> transfer, std::optional<std::chrono::milliseconds> timeout,
                    std::optional<size_t> maxBodyBytes = {});
    // The shared client keeps its frame callback; re-registers it when the engine was reset.
    void EnsurePolledEachFrame();

    // First, so that it is cleaned up after every transfer left it.
    std::unique_ptr<void, MultiDeleter> multi_;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers_;
    RequestId nextId_ = 1;
    std::chrono::milliseconds timeout_{0};
    size_t maxBodyBytes_ = size_t{256} << 20;
    bool pollsEachFrame_ = false;
    uint64_t callbackId_ = 0;
};

}  // namespace platform
