#pragma once

#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "net/ProtoWriter.h"

// The frame layout of both directions: a signed 32-bit big-endian length of the whole frame (6 plus the
// payload), a 16-bit big-endian message identifier, then the encoded record. A batch is frames back to back.
class FrameCodec {
public:
    static constexpr size_t LENGTH = 4;
    static constexpr size_t HEADER = 6;

    struct Decoded {
        uint32_t msgId = 0;
        std::unique_ptr<google::protobuf::Message> message;
    };

    // One frame in a buffer of exactly its size; empty when the record is too large for a frame.
    static std::vector<uint8_t> Write(uint16_t id, const google::protobuf::Message& message);
    template <class T>
    static std::vector<uint8_t> Write(uint16_t id, const T& message) {
        return Write(id, message, ProtoWriter::PlanOf<T>());
    }
    static std::vector<uint8_t> Write(uint16_t id, const google::protobuf::Message& message,
                                      const ProtoWriter::Plan* plan);

    // Hands each whole frame of the batch to `onFrame`, in order. Reading stops at a length of 0, below 6,
    // or one running past the end of the batch; frames before that have been handed on. Returns the count.
    static size_t Cut(std::span<const uint8_t> batch,
                      const std::function<void(std::span<const uint8_t>)>& onFrame);

    // Decodes one whole frame (as handed on by Cut). Nothing for an identifier without a record type or a
    // payload that does not decode as that record; both are logged.
    static std::optional<Decoded> Decode(std::span<const uint8_t> frame);
};
