/*
 * Runs a game server and an asset host on one local HTTP port. A post to "/" is split into frames,
 * each frame goes to the handler of its type, and the replies return together in one envelope.
 * Handlers share the server's state through a Session, and a mutex lets one post at a time work on
 * it. Other GET requests are looked up as asset files and counted when found.
 */
#include "localserver/LocalGameServer.h"

#include <google/protobuf/util/json_util.h>
#include <httplib.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "localserver/Envelope.h"
#include "localserver/LoopbackServer.h"
#include "localserver/WirePost.h"

namespace localserver {

namespace {

// Used both to match request paths and to build assetHostUrl(), so the two agree.
constexpr const char* kAssetPrefix = "res";
// A client's post holds a few frames; anything far larger is not one.
constexpr size_t kMaxBody = 1 << 20;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
T ReadRecord(const std::filesystem::path& path) {
    T record;
    const auto status = google::protobuf::util::JsonStringToMessage(ReadText(path), &record);
    if (!status.ok()) throw std::runtime_error(path.string() + ": " + std::string(status.message()));
    return record;
}

// The whole text must be a number: "12" is read, while "12a", " 12", "+12" and a value too large
// for 64 bits give nothing.
std::optional<int64_t> WholeNumber(const std::string* text) {
    if (!text || text->empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ServerState LocalGameServer::LoadState(const std::filesystem::path& content, std::function<int64_t()> clock) {
    FieldTable fields = FieldTable::Read(ReadText(content / "conf" / "field.json"));
    // Checked at the start, so that a table without a home stops the server from being built
    // instead of failing later in a handler.
    if (!fields.home()) throw std::runtime_error("the field table has no home field");
    return ServerState(std::move(fields),
                       ReadRecord<proto::Message::SC_Login>(content / "records" / "guest.json"),
                       ReadRecord<proto::Message::SC_EnterScene>(content / "records" / "home.json"),
                       clock ? std::move(clock) : std::function<int64_t()>(SystemSeconds));
}

HandlerTable LocalGameServer::DefaultHandlers() {
    HandlerTable table;
    AddAccountHandlers(table);
    AddSceneHandlers(table);
    AddTravelHandlers(table);
    return table;
}

LocalGameServer::Answer LocalGameServer::Handle(const std::string& body, ServerState& state,
                                                const HandlerTable& handlers,
                                                const std::function<void(const std::string&)>& log) {
    if (body.size() > kMaxBody) return {413, ""};
    const WirePost post = WirePost::Read(body);
    const auto guid = WholeNumber(post.Field("guid"));
    const std::string* token = post.Field("token");
    if (!post.data || !post.framesComplete || !guid || !token) return {400, ""};

    // The account stays null when guid and token do not match; a login frame in this post can
    // still fill it in.
    Session session{state, *guid, state.Authenticate(*guid, *token)};
    const uint32_t login = MessageUtil::ToID<proto::Message::CS_Login>();
    bool refused = false;
    ReplyFrames reply;
    for (const WireFrame& frame : post.frames) {
        // Only a login is handled without an account. In a post with a heartbeat followed by a
        // login, the heartbeat is skipped and the login is still answered.
        if (!session.account && frame.msgId != login) {
            refused = true;
            continue;
        }
        const HandlerTable::Handler* handler = handlers.Find(frame.msgId);
        // One frame that cannot be read or has no handler does not stop the others in the post.
        if (!frame.request || !handler) {
            if (log) log("no answer to " + MessageUtil::IdName(frame.msgId));
            continue;
        }
        (*handler)(*frame.request, session, reply);
    }
    Envelope envelope;
    envelope.serverTime = state.now();
    // Both conditions are needed: once a login in the same post has succeeded, frames skipped
    // before it no longer turn the answer into an error.
    if (!session.account && refused) {
        envelope.errorCode = code::kLoginExpired;
        return {200, envelope.Write({})};
    }
    // Read after the handlers have run, because a login replaces the token and the client needs
    // the new one.
    if (session.account) envelope.token = session.account->token;
    return {200, envelope.Write(reply.batch())};
}

LocalGameServer::LocalGameServer(Options options)
    : state_(LoadState(options.content, std::move(options.clock))),
      handlers_(DefaultHandlers()),
      assets_(options.hosted, kAssetPrefix),
      log_(options.log ? std::move(options.log)
                       : [](const std::string& line) { std::cerr << "localserver: " << line << std::endl; }),
      http_(std::make_unique<httplib::Server>()) {
    // One byte above the limit, so that a body just too large still reaches Handle() and gets its
    // 413 there.
    http_->set_payload_max_length(kMaxBody + 1);
    http_->Post("/", [this](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = Handle(request.body);
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    http_->Post("/log", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    http_->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const auto relative = assets_.Relative(request.path);
        const auto bytes = relative ? assets_.Read(*relative) : std::nullopt;
        if (!bytes) {
            response.status = 404;
            return;
        }
        response.set_content(*bytes, "application/octet-stream");
        // The lock covers the counter alone; the file has been read before it, so reading assets
        // does not hold up game posts.
        const std::lock_guard lock(mutex_);
        ++served_[*relative];
    });
    // One request per connection: a kept-alive connection would hold the server open on stopping.
    http_->set_keep_alive_max_count(1);
    // Comes last, once all routes and limits are set on the server that the loop runs.
    loop_ = std::make_unique<LoopbackServer>(*http_, options.lifetime, nullptr, options.port);
}

LocalGameServer::~LocalGameServer() {
    // The loop works on *http_, whose routes use the other members, so it must go before any of
    // them.
    loop_.reset();
}

LocalGameServer::Answer LocalGameServer::Handle(const std::string& body) {
    // The HTTP library calls routes from several threads, and the handlers change state_ without
    // locks of their own. log_ is also called while this lock is held.
    const std::lock_guard lock(mutex_);
    return Handle(body, state_, handlers_, log_);
}

// Takes the path below the prefix, such as "Android/gameflag.json"; a file never served, or one
// that was not found, gives 0.
int LocalGameServer::served(const std::string& relative) const {
    const std::lock_guard lock(mutex_);
    const auto it = served_.find(relative);
    return it == served_.end() ? 0 : it->second;
}

int LocalGameServer::port() const {
    return loop_->port();
}
std::string LocalGameServer::gameServerUrl() const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/";
}
std::string LocalGameServer::assetHostUrl() const {
    return gameServerUrl() + kAssetPrefix + "/";
}
std::string LocalGameServer::logServerUrl() const {
    return "http://127.0.0.1:" + std::to_string(port());
}
void LocalGameServer::Stop() {
    loop_->Stop();
}
void LocalGameServer::Wait() {
    loop_->Wait();
}

}  // namespace localserver
