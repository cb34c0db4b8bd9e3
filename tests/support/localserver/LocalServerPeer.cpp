/*
 * Plays the client's part against a local game server that it starts itself, so tests can post
 * records and inspect the answers. Records are framed, encoded as Base64 into a form and posted;
 * the response is then unwrapped in reverse, from envelope to bytes to frames to messages. The
 * asynchronous HTTP client is polled until its callback has run, which makes each exchange a plain
 * blocking call. Login stores the guid and token that Post sends afterwards, so it has to come
 * first when a test needs a session.
 */
#include "support/localserver/LocalServerPeer.h"

#include <httplib.h>

#include "framework/Base64.h"
#include "net/FrameCodec.h"
#include "net/MessageUtil.h"
#include "net/proto/Message.pb.h"
#include "support/Frames.h"
#include "support/SourceDir.h"

namespace testing_support {

const localserver::ContentSite& SampleSite() {
    static const localserver::ContentSite site(testing_support::SourceDir() / "content");
    return site;
}

LocalServerPeer::LocalServerPeer() {
    localserver::LocalGameServer::Options options;
    options.content = testing_support::SourceDir() / "content";
    options.hosted = SampleSite().root();
    // The lambda reads the member at each call, so a test can move time while the server runs. It
    // holds `this`; clock is declared before server_ and therefore outlives it on destruction.
    options.clock = [this] { return clock.load(); };
    options.lifetime = std::chrono::seconds(60);
    server_ = std::make_unique<localserver::LocalGameServer>(std::move(options));
}

platform::HttpResponse LocalServerPeer::Send(std::string url, const platform::HttpForm& form) {
    platform::HttpResponse out;
    bool done = false;
    client_.PostForm(std::move(url), form, [&](const platform::HttpResponse& response) {
        out = response;
        done = true;
    });
    // The callback writes to the locals above by reference, so polling has to go on until it has
    // set done.
    testing_support::PollUntil(client_, [&] { return done; });
    return out;
}

platform::HttpResponse LocalServerPeer::Get(const std::string& url) {
    platform::HttpResponse out;
    bool done = false;
    client_.Get(url, [&](const platform::HttpResponse& response) {
        out = response;
        done = true;
    });
    testing_support::PollUntil(client_, [&] { return done; });
    return out;
}

// Fills the exchange as far as the response allows: a failed request leaves just the status, an
// unreadable envelope or one without data leaves replies empty.
LocalServerPeer::Exchange LocalServerPeer::Read(const platform::HttpResponse& response) const {
    Exchange exchange;
    exchange.status = response.status;
    if (!response.ok()) return exchange;
    exchange.envelope = GameServer::ServerPacket::Read(response.text());
    if (!exchange.envelope) return exchange;
    const auto bytes = exchange.envelope->GetDataBytes();
    if (!bytes) return exchange;
    FrameCodec::Cut(*bytes, [&](std::span<const uint8_t> frame) {
        // A frame that does not decode is skipped, so replies can hold fewer entries than the data
        // has frames.
        if (auto decoded = FrameCodec::Decode(frame)) exchange.replies.push_back(std::move(decoded->message));
    });
    return exchange;
}

LocalServerPeer::Exchange LocalServerPeer::PostAs(
    int64_t postGuid, const std::string& postToken,
    const std::vector<const google::protobuf::Message*>& records) {
    std::vector<std::vector<uint8_t>> frames;
    // One frame per record, in the caller's order, with the message id taken from the record's own
    // descriptor.
    for (const auto* record : records)
        frames.push_back(
            FrameCodec::Write(static_cast<uint16_t>(MessageUtil::ToID(*record->GetDescriptor())), *record));
    const platform::HttpForm form = {{"guid", std::to_string(postGuid)},
                                     {"token", postToken},
                                     {"clientTime", "3"},
                                     {"data", Base64::Encode(frames)}};
    return Read(Send(server_->gameServerUrl(), form));
}

LocalServerPeer::Exchange LocalServerPeer::Post(
    const std::vector<const google::protobuf::Message*>& records) {
    return PostAs(guid, token, records);
}

LocalServerPeer::Exchange LocalServerPeer::PostBody(const std::string& contentType, const std::string& body) {
    // Sent as it stands, which the client's own writer never does.
    httplib::Client raw("127.0.0.1", server_->port());
    raw.set_connection_timeout(std::chrono::seconds(5));
    raw.set_read_timeout(std::chrono::seconds(5));
    const auto result = raw.Post("/", body, contentType);
    platform::HttpResponse response;
    if (!result) {
        // With no result there is no status or body to copy, so the exchange keeps the default
        // status.
        response.error = "no response";
        return Read(response);
    }
    response.status = result->status;
    response.body.assign(result->body.begin(), result->body.end());
    return Read(response);
}

LocalServerPeer::Exchange LocalServerPeer::Login(int64_t stored) {
    proto::Message::CS_Login login;
    login.set_version("1.0.0");
    Exchange exchange = PostAs(stored, "", {&login});
    // Each half of the session is replaced only if the answer carries it; a refused login keeps
    // the earlier guid and token.
    if (const auto reply = exchange.First<proto::Message::SC_Login>()) guid = reply->guid();
    if (exchange.envelope && exchange.envelope->token) token = *exchange.envelope->token;
    return exchange;
}

}  // namespace testing_support
