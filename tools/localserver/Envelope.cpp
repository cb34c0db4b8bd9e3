/*
 * Builds the JSON text of an answer; the frames go in as Base64 because JSON text cannot hold raw
 * bytes.
 */
#include "localserver/Envelope.h"

#include <nlohmann/json.hpp>

#include "framework/Base64.h"

namespace localserver {

std::string Envelope::Write(const std::vector<uint8_t>& frames) const {
    nlohmann::json envelope = {{"token", token}, {"errorCode", errorCode}, {"data", Base64::Encode(frames)}};
    if (serverTime) envelope["serverTime"] = *serverTime;
    return envelope.dump();
}

}  // namespace localserver
