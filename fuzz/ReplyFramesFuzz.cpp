// A reply's batch of frames: length, message identifier, record.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "net/FrameCodec.h"
#include "net/MessageUtil.h"

// Runs once per process, ahead of all inputs, since both Decode and IdName work with message
// identifiers.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MessageUtil::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    FrameCodec::Cut(fuzzing::Bytes(data, size), [](std::span<const uint8_t> frame) {
        // A frame that does not decode yields an empty result, and its identifier is not looked
        // up.
        if (auto decoded = FrameCodec::Decode(frame)) MessageUtil::IdName(decoded->msgId);
    });
    return 0;
}
