#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace localserver {

// One request frame as a game server reads it: the identifier, the payload and, when the identifier names a
// record and the payload decodes as it, the record.
struct WireFrame {
    uint32_t msgId = 0;
    std::vector<uint8_t> payload;
    std::shared_ptr<const google::protobuf::Message> request;  // null when the id has no record
};

// One post as a game server reads it: the URL-encoded form, its Base64 "data" and the frames cut from it.
// The cutter is the server's own, independent of the client's, so a fault in one shows against the other.
struct WirePost {
    std::string body;                                         // as received
    std::vector<std::pair<std::string, std::string>> fields;  // decoded, in order
    std::optional<std::vector<uint8_t>> data;                 // null when "data" is absent or not Base64
    std::vector<WireFrame> frames;
    bool framesComplete = false;  // the batch cut into whole frames with nothing left over

    const std::string* Field(const std::string& name) const;

    // Reads any body; what does not decode is marked ("<bad escape>", no data, frames not complete).
    static WirePost Read(const std::string& body);
    // Percent-decoding of one form token ("+" is a space); nothing for a malformed escape.
    static std::optional<std::string> DecodeFormToken(const std::string& token);
};

}  // namespace localserver
