/*
 * Builds a reply batch by appending frames, each a six-byte big-endian header followed by its
 * payload.
 */
#include "localserver/ReplyFrames.h"

namespace localserver {

void ReplyFrames::AddFrame(uint32_t msgId, std::string payload) {
    // The length counts the header too: a 10-byte payload gives 16, sent as 00 00 00 10 before the
    // two id bytes.
    const auto length = static_cast<uint32_t>(payload.size() + 6);
    const uint8_t header[6] = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length),
                               static_cast<uint8_t>(msgId >> 8),   static_cast<uint8_t>(msgId)};
    batch_.insert(batch_.end(), header, header + 6);
    batch_.insert(batch_.end(), payload.begin(), payload.end());
}

void ReplyFrames::AddRaw(std::vector<uint8_t> bytes) {
    batch_.insert(batch_.end(), bytes.begin(), bytes.end());
}

}  // namespace localserver
