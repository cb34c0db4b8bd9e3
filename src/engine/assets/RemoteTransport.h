#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What carries http and https reads for WebRequest; the platform's HTTP adapter provides it. Completions must
// arrive on the main thread.
class RemoteTransport {
public:
    struct Result {
        bool ok = false;
        long status = 0;
        std::string body;
        std::string error;
    };
    using Id = std::uint64_t;

    virtual ~RemoteTransport() = default;
    virtual Id Get(const std::string& url, std::function<void(Result)> done) = 0;
    // The same with a body limit: a transport that can stop a longer body early does; the reader checks the
    // length of what arrives either way.
    virtual Id GetLimited(const std::string& url, std::size_t maxBodyBytes,
                          std::function<void(Result)> done) {
        (void)maxBodyBytes;
        return Get(url, std::move(done));
    }
    // The completion of a cancelled read never runs.
    virtual void Cancel(Id id) = 0;
};

}  // namespace engine
