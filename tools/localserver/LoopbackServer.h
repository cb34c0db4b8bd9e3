#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace localserver {

// Runs an HTTP server on 127.0.0.1 on its own thread until it is stopped, destroyed, or its lifetime ends,
// whichever comes first, so a forgotten server never outlives its run. `onStop` runs once, before the server
// stops, for owners whose handlers may be waiting (they must let them go).
class LoopbackServer {
public:
    // Port 0 takes a free port. Throws when the port cannot be bound or the server does not come up.
    LoopbackServer(httplib::Server& server, std::chrono::seconds lifetime, std::function<void()> onStop = {},
                   int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    void Stop();
    // Blocks until the server is told to stop (by Stop from another thread, or at the end of its lifetime).
    void Wait();

    // Binds `server` to 127.0.0.1 (port 0: a free one), runs its accept loop on `thread`, and returns the
    // port once the loop runs (a stop before that would be lost and leave the thread running). The wait is
    // bounded; a server that does not come up throws.
    static int Start(httplib::Server& server, std::thread& thread, int port = 0);

private:
    httplib::Server& server_;
    std::function<void()> onStop_;
    std::thread thread_;
    std::thread watchdog_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
};

}  // namespace localserver
