#pragma once

#include <cstdint>
#include <memory>

class Timer;

// The server clock in whole seconds: every reply sets it, and a looping one-second timer advances it in
// between, so it runs on the client's own frame time until the next reply.
class ServerTime {
public:
    ServerTime();
    ~ServerTime();
    ServerTime(const ServerTime&) = delete;
    ServerTime& operator=(const ServerTime&) = delete;

    void Sync(int64_t serverTime) { time = serverTime; }
    // Stops and releases the timer.
    void Destroy();

    // 64 bits: a real server passes 2^31 seconds in January 2038.
    int64_t time = 0;

private:
    std::shared_ptr<Timer> m_Timer;
};
