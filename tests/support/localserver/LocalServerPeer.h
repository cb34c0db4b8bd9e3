#pragma once

#include <google/protobuf/message.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localserver/ContentSite.h"
#include "localserver/LocalGameServer.h"
#include "net/GameServer.h"
#include "platform/http/HttpClient.h"

namespace testing_support {

// The sample content's asset site, packed once for every test of the program.
const localserver::ContentSite& SampleSite();

// A local server on the sample content with a clock the test sets, and the client's side of the wire: its
// own HTTP client, frame writer, Base64 and envelope and frame readers.
class LocalServerPeer {
public:
    struct Exchange {
        long status = 0;
        std::optional<GameServer::ServerPacket> envelope;
        std::vector<std::shared_ptr<const google::protobuf::Message>> replies;  // decoded, in order

        // The first reply of type T, or nothing.
        template <class T>
        std::optional<T> First() const {
            for (const auto& reply : replies) {
                if (const auto* found = dynamic_cast<const T*>(reply.get())) return *found;
            }
            return std::nullopt;
        }
    };

    LocalServerPeer();

    // Posts the records as one batch, with the guid and token given (the session's by default).
    Exchange Post(const std::vector<const google::protobuf::Message*>& records);
    Exchange PostAs(int64_t guid, const std::string& token,
                    const std::vector<const google::protobuf::Message*>& records);
    // Posts a form body as it stands.
    Exchange PostBody(const std::string& contentType, const std::string& body);
    platform::HttpResponse Get(const std::string& url);

    // A guest login with the stored guid (0: none), as the client sends it; keeps the session.
    Exchange Login(int64_t guid = 0);

    localserver::LocalGameServer& server() { return *server_; }
    int64_t guid = 0;
    std::string token;
    std::atomic<int64_t> clock{1'700'000'000};

private:
    Exchange Read(const platform::HttpResponse& response) const;
    platform::HttpResponse Send(std::string url, const platform::HttpForm& form);

    platform::HttpClient client_;
    std::unique_ptr<localserver::LocalGameServer> server_;
};

}  // namespace testing_support
