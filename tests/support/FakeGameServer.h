#pragma once

#include <google/protobuf/message.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "localserver/ReplyFrames.h"
#include "localserver/WirePost.h"
#include "net/MessageUtil.h"

namespace httplib {
class Server;
}
namespace localserver {
class LoopbackServer;
}

namespace testing_support {

// A game server on 127.0.0.1 (a free port) that speaks the real protocol: it reads the URL-encoded form,
// Base64-decodes "data", cuts the frames and decodes each request; it answers with the JSON envelope whose
// "data" carries the scripted reply frames. It stops when destroyed, or by itself after `lifetime`.
//
// Scripts and envelope settings may be changed at any time; responders run on the server's own thread,
// so they must only touch what they own (or what is safe across threads).
//
//   server.On<proto::Message::CS_CraftItem>([](const auto& request, FakeGameServer::Reply& reply) {
//       proto::Message::SC_CraftItem answer;
//       answer.set_code(request.id() == 42 ? 0 : 3);
//       reply.Add(answer);
//   });
//   server.Answer<proto::Message::CS_Login>(loginReply);      // the same reply to every CS_Login
//   ... the game sends; then, stepping frames (GameServerTest::StepUntil):
//   server.Requests<proto::Message::CS_CraftItem>()          // every decoded request of that type
//   server.posts()[0].Field("token")                           // the form of a post as received
class FakeGameServer {
public:
    // One request frame, one post and the reply frames of a post, as the local server reads and writes them.
    using Frame = localserver::WireFrame;
    using Post = localserver::WirePost;
    using Reply = localserver::ReplyFrames;

    using Responder = std::function<void(const google::protobuf::Message& request, Reply& reply)>;

    explicit FakeGameServer(std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    std::string url() const;
    int port() const { return port_; }

    // Every request of type T gets `responder`'s frames in the reply of its post (replacing an earlier
    // script).
    template <class T>
    void On(std::function<void(const T&, Reply&)> responder) {
        Script(MessageUtil::ToID<T>(),
               [responder = std::move(responder)](const google::protobuf::Message& m, Reply& reply) {
                   responder(static_cast<const T&>(m), reply);
               });
    }
    // Every request of type T is answered with `reply`.
    template <class T, class R>
    void Answer(R reply) {
        Script(MessageUtil::ToID<T>(),
               [reply = std::move(reply)](const google::protobuf::Message&, Reply& out) { out.Add(reply); });
    }
    void Script(uint32_t requestId, Responder responder);
    void ClearScripts();

    // Envelope of every following reply. A server time of nothing leaves "serverTime" out.
    void setToken(std::string token);
    void setServerTime(std::optional<int64_t> seconds);
    void setErrorCode(int code);
    // The whole body of every following reply, replacing the envelope (bad-input tests); nothing restores it.
    void setRawBody(std::optional<std::string> body);
    // HTTP status of the following replies (200 by default).
    void setStatus(int status);
    // Extra frames sent in every following reply, after the scripted ones.
    void setExtraFrames(std::vector<uint8_t> bytes);

    // While held, posts wait (at most until the server stops) before they are answered.
    void Hold();
    void Release();
    size_t waiting() const;

    std::vector<Post> posts() const;
    size_t postCount() const;
    // Every decoded request of type T, over all posts, in arrival order.
    template <class T>
    std::vector<T> Requests() const {
        std::vector<T> out;
        const uint32_t id = MessageUtil::ToID<T>();
        for (const Post& post : posts()) {
            for (const Frame& frame : post.frames) {
                if (frame.msgId == id && frame.request) {
                    out.push_back(static_cast<const T&>(*frame.request));
                }
            }
        }
        return out;
    }
    // Blocks until at least `count` posts arrived, or `limit` passed; true when they did.
    bool WaitForPosts(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    void Stop();

    // Percent-decoding of one form token ("+" is a space); nothing for a malformed escape.
    static std::optional<std::string> DecodeFormToken(const std::string& token);

private:
    std::string Handle(const std::string& body, int& status);

    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<localserver::LoopbackServer> loop_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool held_ = false;
    size_t waiting_ = 0;
    std::map<uint32_t, Responder> scripts_;
    std::vector<Post> posts_;
    std::string token_ = "fake-token";
    std::optional<int64_t> serverTime_ = 1000;
    int errorCode_ = 0;
    int status_ = 200;
    std::optional<std::string> rawBody_;
    std::vector<uint8_t> extraFrames_;
};

}  // namespace testing_support
