#include "support/Loopback.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

int StartLoopback(httplib::Server& server, std::thread& thread) {
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("no free loopback port");
    thread = std::thread([&server] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!server.is_running()) throw std::runtime_error("the loopback peer did not start");
    return port;
}

}  // namespace testing_support
