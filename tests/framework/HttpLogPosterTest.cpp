/*
 * Sends log forms through a real HTTP client to a server on the loopback address and checks the
 * encoded body and the completion callback. The server runs on its own thread, while the client
 * moves forward only as the test polls it. Teardown therefore cancels the client's requests, stops
 * the server and then joins its thread, in that order.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <thread>

#include "engine/Runtime.h"
#include "framework/HttpLogPoster.h"
#include "platform/http/HttpClient.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/Loopback.h"

namespace {
using namespace std::chrono_literals;

class HttpLogPosterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Post("/log", [this](const httplib::Request& req, httplib::Response&) { posted = req.body; });
        // Closes a connection after one response, so that no idle one is left open when the server
        // stops.
        server.set_keep_alive_max_count(1);
        port = testing_support::StartLoopback(server, thread);
    }
    void TearDown() override {
        client.CancelAll();
        server.stop();
        // join() waits for the server thread to end, so stop() has to come first.
        thread.join();
        EngineTest::TearDown();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    bool PollUntil(const std::function<bool()>& done) { return testing_support::PollUntil(client, done); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string posted;
    platform::HttpClient client;
};
}  // namespace

TEST_F(HttpLogPosterTest, PostsTheFormAndCompletesEvenWhenRefused) {
    HttpLogPoster poster(client);
    int completed = 0;
    poster.Post(url("/log"), {{"type", "login"}, {"data", "{\"action\":\"a b\"}"}}, [&] { ++completed; });
    ASSERT_TRUE(PollUntil([&] { return completed == 1; }));
    // The fields keep their order, and a space becomes %20, not a plus sign.
    EXPECT_EQ(posted, "type=login&data=%7B%22action%22%3A%22a%20b%22%7D");
    // Nothing is expected to listen on port 1, so the connection is refused. The callback must
    // still run, or a caller that waits for it before sending the next record would be stuck.
    poster.Post("http://127.0.0.1:1/log", {{"type", "x"}}, [&] { ++completed; });
    EXPECT_TRUE(PollUntil([&] { return completed == 2; }));
}
