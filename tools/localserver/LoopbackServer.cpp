/*
 * Runs a caller's HTTP server on one thread and a lifetime timer on another. Start binds the port
 * and waits for the accept loop, and only then does the constructor begin the timer. An outside
 * call, the destructor and the timer all end the server through Stop, whose flag, guarded by the
 * mutex, wakes both the timer and a blocked Wait.
 */
#include "localserver/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>
#include <string>

namespace localserver {

int LoopbackServer::Start(httplib::Server& server, std::thread& thread, int port) {
    if (port < 0 || port > 65535) throw std::runtime_error("no such port: " + std::to_string(port));
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.is_running()) {
        server.stop();
        thread.join();
        throw std::runtime_error("the loopback server did not start");
    }
    return bound;
}

LoopbackServer::LoopbackServer(httplib::Server& server, std::chrono::seconds lifetime,
                               std::function<void()> onStop, int port)
    : server_(server), onStop_(std::move(onStop)) {
    port_ = Start(server_, thread_, port);
    watchdog_ = std::thread([this, lifetime] {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, lifetime, [this] { return stopping_; });
        // Stop takes the same mutex, so holding it here would deadlock.
        lock.unlock();
        Stop();
    });
}

LoopbackServer::~LoopbackServer() {
    // Stopping comes first: it ends the timer's wait and the accept loop, without which the joins
    // could block.
    Stop();
    if (watchdog_.joinable()) watchdog_.join();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Stop() {
    std::function<void()> onStop;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // The swap leaves the member empty, so a second Stop finds no callback, and the callback
        // runs outside the lock.
        onStop.swap(onStop_);
    }
    changed_.notify_all();
    if (onStop) onStop();
    server_.stop();
}

void LoopbackServer::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_; });
}

}  // namespace localserver
