#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

// The server's own writer leaves out every singular field equal to its default, while the generated code
// writes every field that has been set. This writer drops those fields (at any depth); a present sub-record
// stays present even when it ends up empty, and list entries are all kept. The record itself is never
// changed.
//
// Records of the wire schema go through protobuf's serializer and then one pass over the bytes, guided by a
// table built once from their descriptors; other records are copied and stripped through reflection.
class ProtoWriter {
public:
    // How the pass treats the fields of one record type; none for types outside the wire schema.
    struct Plan;
    static const Plan* PlanOf(const google::protobuf::Descriptor* type);
    template <class T>
    static const Plan* PlanOf() {
        static const Plan* const plan = PlanOf(T::descriptor());
        return plan;
    }

    static std::vector<uint8_t> Encode(const google::protobuf::Message& message);
    // The encoded record after `room` leading bytes (left zero) for a header; the buffer ends with the
    // record.
    static std::vector<uint8_t> EncodeAfter(size_t room, const google::protobuf::Message& message);
    // The same with the record type's plan already at hand (PlanOf<T>()); null takes the reflection form.
    static std::vector<uint8_t> EncodeAfter(size_t room, const google::protobuf::Message& message,
                                            const Plan* plan);

    // Reflection forms of the same rule: whether some present singular field, at any depth, equals its
    // default, and clearing every such field in place.
    static bool HasDefaultFields(const google::protobuf::Message& message);
    static void StripDefaults(google::protobuf::Message& message);
};
