#pragma once

#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

// Starts a loopback peer: binds `server` to a free port on 127.0.0.1, runs its accept loop on `thread`, and
// returns the port once the loop runs (a stop before that would be lost and leave the thread running). The
// wait is bounded; a peer that does not come up throws.
int StartLoopback(httplib::Server& server, std::thread& thread);

}  // namespace testing_support
