/*
 * Runs HttpClient against a small httplib server on the loopback address. A test starts transfers
 * whose callbacks copy the response into local optionals, then PollUntil drives the client until
 * those are filled; the last test leaves the driving to the engine's frame step. The callbacks
 * hold references to locals of the test, so transfers have to be finished or cancelled before the
 * test body ends.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/Runtime.h"
#include "platform/http/HttpClient.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/Loopback.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpResponse;

// A loopback server with a few routes; it stops with the test.
class LoopbackServer {
public:
    // All routes are registered before StartLoopback, since from then on requests may be handled
    // on another thread.
    LoopbackServer() {
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length keeps the zero byte; built from the literal alone, the string
            // would end after "a".
            res.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        // Holds the request until the destructor sets stop_, or for 5 s. The predicate handles
        // spurious wake-ups and a stop that was set before the wait began.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 5s, [this] { return stop_; });
            res.set_content("late", "text/plain");
        });
        // Returns the content type on the first line and the received body after it, so one string
        // shows both.
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
        });
        // One request per connection, so no idle kept-alive connection occupies a server thread at
        // shutdown.
        server_.set_keep_alive_max_count(1);
        port_ = testing_support::StartLoopback(server_, thread_);
    }
    // The order matters: a /slow handler still waiting is released first, otherwise stopping and
    // joining could take up to its 5 s. Setting the flag under the mutex means a handler cannot
    // miss it between testing the predicate and going to sleep. The join must come before the
    // members go, as destroying a joinable thread ends the process.
    ~LoopbackServer() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards stop_, which the destructor writes and the /slow handler reads on a server thread.
    std::mutex mutex_;
    std::condition_variable released_;
    bool stop_ = false;
};

// A loopback port that was free a moment ago and has nothing listening now.
int ClosedPort() {
    // The port is left at 0, which asks the system to choose one; getsockname then writes the
    // chosen port back into address, in network byte order.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

using testing_support::PollUntil;

class HttpClientTest : public testing_support::EngineTest {
protected:
    // Declared before the client, so it is destroyed after it and is still running while the
    // client shuts down.
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetGivesStatusAndBodyBytesOnTheCallingThread) {
    std::optional<HttpResponse> bytes;
    std::optional<HttpResponse> missing;
    std::thread::id thread;
    client.Get(server.url("/bytes"), [&](const HttpResponse& r) {
        bytes = r;
        // Compared below with the test's own thread. Because callbacks run inside the poll, the
        // captured locals need no lock.
        thread = std::this_thread::get_id();
    });
    client.Get(server.url("/missing"), [&](const HttpResponse& r) { missing = r; });
    // Nothing completes inside the call that starts a transfer.
    EXPECT_FALSE(bytes.has_value());
    EXPECT_EQ(client.inFlight(), 2u);

    ASSERT_TRUE(PollUntil(client, [&] { return bytes && missing; }));
    EXPECT_TRUE(bytes->ok());
    EXPECT_EQ(bytes->status, 200);
    EXPECT_EQ(bytes->body, (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
    EXPECT_EQ(thread, std::this_thread::get_id());
    // An error status is a response, not a transfer failure.
    EXPECT_TRUE(missing->ok());
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->text(), "gone");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, FormPostEscapesEveryNameAndValueInOrder) {
    const platform::HttpForm form = {
        {"guid", "-12"}, {"token", ""}, {"data", "ab+/c=="}, {"a b&c", "x=y&z é%"}};
    // Spaces become %20 rather than "+", "+", "/" and "=" are escaped, and "é" turns into its two
    // UTF-8 bytes, %C3%A9. An empty value keeps its "token=" part.
    EXPECT_EQ(HttpClient::EncodeForm(form),
              "guid=-12&token=&data=ab%2B%2Fc%3D%3D&a%20b%26c=x%3Dy%26z%20%C3%A9%25");
    std::optional<HttpResponse> echo;
    client.PostForm(server.url("/echo"), form, [&](const HttpResponse& r) { echo = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return echo.has_value(); }));
    EXPECT_EQ(echo->text(),
              "application/"
              "x-www-form-urlencoded\nguid=-12&token=&data=ab%2B%2Fc%3D%3D&a%20b%26c=x%3Dy%26z%20%C3%A9%25");
}

TEST_F(HttpClientTest, FailuresAreReportedAsErrors) {
    std::optional<HttpResponse> refused;
    std::optional<HttpResponse> timedOut;
    std::optional<HttpResponse> badUrl;
    // A port nothing listens on: bind one, then close it.
    const int freePort = ClosedPort();
    client.Get("http://127.0.0.1:" + std::to_string(freePort) + "/",
               [&](const HttpResponse& r) { refused = r; });
    // A URL that cannot be used is reported through the callback like the other failures, so it
    // can be awaited with them.
    client.Get("notascheme://", [&](const HttpResponse& r) { badUrl = r; });
    std::optional<HttpResponse> tooLarge;
    // One byte less than the body of /bytes. The limit is raised again right after the Get, so the
    // test depends on a transfer keeping the limit it was started with.
    client.setMaxBodyBytes(3);
    client.Get(server.url("/bytes"), [&](const HttpResponse& r) { tooLarge = r; });
    client.setMaxBodyBytes(1 << 20);
    // Far below the 5 s for which /slow holds its answer, so the client gives up first.
    client.setTimeout(100ms);
    client.Get(server.url("/slow"), [&](const HttpResponse& r) { timedOut = r; });
    ASSERT_TRUE(PollUntil(client, [&] { return refused && timedOut && badUrl && tooLarge; }));
    EXPECT_FALSE(tooLarge->ok());
    EXPECT_TRUE(tooLarge->body.empty());
    EXPECT_FALSE(refused->ok());
    // Zero means that no HTTP status was received at all.
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(timedOut->ok());
    EXPECT_FALSE(badUrl->ok());
    EXPECT_TRUE(timedOut->body.empty());
}

TEST_F(HttpClientTest, CancelledTransfersNeverComplete) {
    int calls = 0;
    const auto first = client.Get(server.url("/bytes"), [&](const HttpResponse&) { ++calls; });
    std::optional<HttpResponse> second;
    client.Get(server.url("/bytes"), [&](const HttpResponse& r) { second = r; });
    client.Cancel(first);
    // An id that was not handed out here; cancelling it must leave the second transfer alone.
    client.Cancel(9999);
    ASSERT_TRUE(PollUntil(client, [&] { return second.has_value(); }));
    EXPECT_EQ(calls, 0);

    // A completion may cancel another finished transfer and start a new one.
    std::optional<HttpResponse> third;
    // Captured by reference and assigned after the first Get returns. That is early enough,
    // because a callback does not run before the client is polled.
    HttpClient::RequestId other = 0;
    int otherCalls = 0;
    client.Get(server.url("/missing"), [&](const HttpResponse&) {
        // Changes the client's set of transfers while it is delivering completions. If the other
        // transfer was delivered first, otherCalls is 1 and this cancels an id that is already
        // done; otherwise it stays 0.
        client.Cancel(other);
        client.Get(server.url("/bytes"), [&](const HttpResponse& r) { third = r; });
    });
    other = client.Get(server.url("/missing"), [&](const HttpResponse&) { ++otherCalls; });
    ASSERT_TRUE(PollUntil(client, [&] { return third.has_value(); }));
    // Whichever finished first ran; a cancelled one never does.
    EXPECT_LE(otherCalls, 1);
    client.CancelAll();
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, SharedClientIsPolledByTheEngineFrame) {
    HttpClient& shared = HttpClient::Shared();
    std::optional<HttpResponse> got;
    shared.Get(server.url("/bytes"), [&](const HttpResponse& r) { got = r; });
    int frames = 0;
    const auto frame = [&frames] {
        // The test does not poll the shared client itself, so a response can arrive only through
        // this step.
        engine::Runtime::Step(1.0f / 60.0f);
        ++frames;
    };
    ASSERT_TRUE(testing_support::StepUntil([&] { return got.has_value(); }, 10s, frame));
    EXPECT_GE(frames, 1);
    EXPECT_EQ(got->status, 200);

    // An engine reset drops every frame callback; the next transfer registers the poll again.
    engine::Runtime::Reset();
    // Without this the next wait would succeed at once on the old response.
    got.reset();
    shared.Get(server.url("/bytes"), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(testing_support::StepUntil([&] { return got.has_value(); }, 10s, frame));
    // The shared client outlives the test, so no callback that refers to these locals may remain
    // in it.
    shared.CancelAll();
}

}  // namespace
