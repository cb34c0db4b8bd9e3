#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace proto {
enum Message_ID : int;
}

// Maps message identifiers to record types and back. A record's identifier is the Message.ID enumerator
// named like the record in upper case; the table is built once from the descriptors and never changes.
class MessageUtil {
public:
    // Builds the table; later calls do nothing. Any use builds it as well.
    static void Init();

    // The default instance of the identifier's record type, or nullptr when the identifier has none.
    static const google::protobuf::Message* GetMessageType(uint32_t id);
    static const google::protobuf::Message* GetMessageType(proto::Message_ID id);

    // 0 (UNKNOWN) for a type that is no message record.
    static uint32_t ToID(const google::protobuf::Descriptor& type);
    template <class T>
    static uint32_t ToID() {
        static const uint32_t id = ToID(*T::descriptor());
        return id;
    }

    // The enumerator name of an identifier, or its number when it has none.
    static std::string IdName(uint32_t id);

    // ASCII letters only; everything else stays as it is.
    static std::string ToUpper(std::string_view name);
};
