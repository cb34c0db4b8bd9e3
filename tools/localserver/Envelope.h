#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localserver {

// The JSON object that answers every post: the login token, the server clock in whole seconds, the
// envelope error code (anything but 0 ends the client's login) and the reply frames in Base64.
struct Envelope {
    std::string token;
    std::optional<int64_t> serverTime;  // nothing leaves "serverTime" out
    int errorCode = 0;

    std::string Write(const std::vector<uint8_t>& frames) const;
};

}  // namespace localserver
