#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/Runtime.h"
#include "framework/HttpLogPoster.h"
#include "platform/http/HttpClient.h"
#include "support/EngineTest.h"

namespace {
using namespace std::chrono_literals;

class HttpLogPosterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Post("/log", [this](const httplib::Request& req, httplib::Response&) { posted = req.body; });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        client.CancelAll();
        server.stop();
        thread.join();
        EngineTest::TearDown();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Bounded: polls until the condition holds or five seconds pass.
    template <class Done>
    bool PollUntil(Done done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            client.WaitForActivity(10ms);
            client.Poll();
        }
        return done();
    }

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
    EXPECT_EQ(posted, "type=login&data=%7B%22action%22%3A%22a%20b%22%7D");
    poster.Post("http://127.0.0.1:1/log", {{"type", "x"}}, [&] { ++completed; });
    EXPECT_TRUE(PollUntil([&] { return completed == 2; }));
}
