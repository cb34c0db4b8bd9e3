#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace google::protobuf {
class Message;
}

// The server's own writer leaves out every singular field equal to its default, while the generated code
// writes every field that has been set. This writer clears those fields (at any depth) before serialising;
// a present sub-record stays present even when it ends up empty, and list entries are all kept.
//
// Construct it over a record to learn the encoded size, then write exactly that many bytes wherever the
// caller wants them (a frame buffer of its final size). The record itself is never changed.
class ProtoWriter {
public:
    explicit ProtoWriter(const google::protobuf::Message& message);
    ~ProtoWriter();
    ProtoWriter(const ProtoWriter&) = delete;
    ProtoWriter& operator=(const ProtoWriter&) = delete;

    size_t size() const { return size_; }
    void WriteTo(uint8_t* out) const;

    static std::vector<uint8_t> Encode(const google::protobuf::Message& message);

    // True when some present singular field, at any depth, equals its default.
    static bool HasDefaultFields(const google::protobuf::Message& message);
    static void StripDefaults(google::protobuf::Message& message);

private:
    std::unique_ptr<google::protobuf::Message> stripped_;
    const google::protobuf::Message* source_;
    size_t size_;
};
