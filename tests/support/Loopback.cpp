/*
 * Hands the start to LoopbackServer, so the bind and the wait live there.
 */
#include "support/Loopback.h"

#include "localserver/LoopbackServer.h"

namespace testing_support {

int StartLoopback(httplib::Server& server, std::thread& thread) {
    return localserver::LoopbackServer::Start(server, thread);
}

}  // namespace testing_support
