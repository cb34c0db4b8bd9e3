// The game server's JSON reply envelope, then the frames in its Base64 "data".
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "net/FrameCodec.h"
#include "net/GameServer.h"
#include "net/MessageUtil.h"

// libFuzzer calls this once before the first input, so the message table is ready for every
// Decode.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MessageUtil::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::optional<GameServer::ServerPacket> packet =
        GameServer::ServerPacket::Read(fuzzing::Text(data, size));
    if (!packet) return 0;
    const auto bytes = packet->GetDataBytes();
    if (!bytes) return 0;
    // A frame is only a view, so it is decoded inside the callback, while the local that holds the
    // bytes is still alive.
    FrameCodec::Cut(*bytes, [](std::span<const uint8_t> frame) { FrameCodec::Decode(frame); });
    return 0;
}
