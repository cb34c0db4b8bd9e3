#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace testing_support {

// A mosquitto broker of this test program on 127.0.0.1: a generated configuration (the listener on a free
// port, anonymous clients, no persistence) in a temporary folder, started with "mosquitto -c" and waited for
// until it takes a connection (at most 5 s). It is stopped by its own pid: a terminate, a bounded wait, then
// a kill; it also ends with the program. Restart brings it back on the same port, with no sessions.
class MosquittoBroker {
public:
    static constexpr std::chrono::seconds kStartLimit{5};

    // The program's one broker, started on first use and stopped at exit.
    static MosquittoBroker& Shared();

    // Starts the broker; throws std::runtime_error when it does not take connections in time.
    MosquittoBroker();
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    bool running() const { return pid_ > 0; }

    void Stop();
    // Stops it and starts it again on the same port; throws like the constructor.
    void Restart();

    // A topic prefix of the running test, so tests sharing the broker never hear each other.
    static std::string TopicPrefix();

private:
    // False when the broker exited or took no connection in time (it is stopped then).
    bool Start();
    bool Accepts() const;

    TempFolder dir_;
    std::string host_ = "127.0.0.1";
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testing_support
