#pragma once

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
    // The completion of a cancelled read never runs.
    virtual void Cancel(Id id) = 0;
};

}  // namespace engine
