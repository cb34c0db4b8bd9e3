/*
 * Turns protobuf messages into length-prefixed frames and back. Write encodes the record behind a
 * gap for the header and fills that in last, when the size is known. On the way in, Cut walks a
 * batch by the length fields and passes views into it, without copying, to a callback, which can
 * give each to Decode for a message of its own. Bad input is logged and dropped, not thrown.
 */
#include "net/FrameCodec.h"

#include <google/protobuf/message.h>

#include <limits>
#include <string>

#include "framework/Debugger.h"
#include "net/MessageUtil.h"
#include "net/ProtoWriter.h"

namespace {

// The bytes are widened before shifting, because a plain uint8_t would be promoted to int and a
// high bit shifted by 24 would not fit. The result is signed: FF FF FF FF reads as -1, which Cut
// refuses as shorter than a header. The caller guarantees four readable bytes.
int64_t ReadLength(const uint8_t* p) {
    const uint32_t raw =
        (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    return static_cast<int32_t>(raw);
}

}  // namespace

std::vector<uint8_t> FrameCodec::Write(uint16_t id, const google::protobuf::Message& message) {
    return Write(id, message, ProtoWriter::PlanOf(message.GetDescriptor()));
}

std::vector<uint8_t> FrameCodec::Write(uint16_t id, const google::protobuf::Message& message,
                                       const ProtoWriter::Plan* plan) {
    // One named result on every path, so that it is built in place and never moved.
    std::vector<uint8_t> frame = ProtoWriter::EncodeAfter(HEADER, message, plan);
    // The length field is a signed 32-bit number, so a larger frame could not be read back.
    // HttpServer::Request ignores the empty result, so nothing is queued.
    if (frame.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        Debugger::LogError("FrameCodec: record too large for a frame: " + message.GetTypeName());
        frame.clear();
        frame.shrink_to_fit();
        return frame;
    }
    // The length counts the header too. A 294-byte payload makes 300, written as 0, 0, 1, 44.
    const auto length = static_cast<uint32_t>(frame.size());
    uint8_t* header = frame.data();
    header[0] = static_cast<uint8_t>(length >> 24);
    header[1] = static_cast<uint8_t>(length >> 16);
    header[2] = static_cast<uint8_t>(length >> 8);
    header[3] = static_cast<uint8_t>(length);
    header[4] = static_cast<uint8_t>(id >> 8);
    header[5] = static_cast<uint8_t>(id);
    return frame;
}

size_t FrameCodec::Cut(std::span<const uint8_t> batch,
                       const std::function<void(std::span<const uint8_t>)>& onFrame) {
    const auto total = static_cast<int64_t>(batch.size());
    int64_t p = 0;
    size_t count = 0;
    // Four or fewer bytes left over at the end stop the loop without a warning.
    while (p + static_cast<int64_t>(LENGTH) < total) {
        const int64_t length = ReadLength(batch.data() + p);
        // This also keeps the loop moving: a length of 0 would leave p where it is for good.
        // Without a usable length the start of the next frame is unknown, so the rest cannot be
        // read.
        if (length < static_cast<int64_t>(HEADER)) {
            Debugger::LogWarning("FrameCodec: bad frame length " + std::to_string(length) + " at " +
                                 std::to_string(p) + ", rest of the batch dropped");
            break;
        }
        if (p + length > total) {
            Debugger::LogWarning("FrameCodec: frame of " + std::to_string(length) + " bytes at " +
                                 std::to_string(p) + " runs past the batch of " + std::to_string(total) +
                                 ", dropped");
            break;
        }
        // Frames of 6 and 10 bytes in a batch of 16 are handed on at p = 0 and p = 6; p then
        // reaches 16 and the count is 2. The view is valid only as long as the batch.
        onFrame(batch.subspan(static_cast<size_t>(p), static_cast<size_t>(length)));
        ++count;
        p += length;
    }
    return count;
}

std::optional<FrameCodec::Decoded> FrameCodec::Decode(std::span<const uint8_t> frame) {
    // The upper bound is there because ParseFromArray takes its size as an int.
    if (frame.size() < HEADER || frame.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Debugger::LogWarning("FrameCodec: frame of " + std::to_string(frame.size()) + " bytes dropped");
        return std::nullopt;
    }
    const uint32_t id = (uint32_t{frame[4]} << 8) | uint32_t{frame[5]};
    const google::protobuf::Message* type = MessageUtil::GetMessageType(id);
    if (type == nullptr) {
        Debugger::LogWarning("FrameCodec: unknown message id " + std::to_string(id) + ", frame dropped");
        return std::nullopt;
    }
    // The registered message serves as a prototype: New makes an empty one of the same type, owned
    // here.
    std::unique_ptr<google::protobuf::Message> message(type->New());
    const auto payload = frame.subspan(HEADER);
    if (!message->ParseFromArray(payload.data(), static_cast<int>(payload.size()))) {
        Debugger::LogWarning("FrameCodec: " + MessageUtil::IdName(id) + " payload of " +
                             std::to_string(payload.size()) + " bytes does not decode, frame dropped");
        return std::nullopt;
    }
    return Decoded{id, std::move(message)};
}
