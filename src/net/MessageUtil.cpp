/*
 * Walks the records nested in the container message once and pairs each with the enumerator that
 * bears its upper-cased name. The pairs fill a vector indexed by identifier and a hash map keyed
 * by descriptor, and the lookups read both through one shared static table. Init only brings that
 * work forward, so no call order is required.
 */
#include "net/MessageUtil.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <unordered_map>
#include <vector>

#include "framework/Debugger.h"
#include "net/proto/Message.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::Message;

struct Table {
    std::vector<const Message*> byId;
    // Keyed by descriptor address, so an equally named type from another descriptor pool is not
    // found.
    std::unordered_map<const Descriptor*, uint32_t> byType;
};

Table Build() {
    Table table;
    const Descriptor* container = proto::Message::descriptor();
    const google::protobuf::EnumDescriptor* ids = proto::Message_ID_descriptor();
    // One slot per number from 0 to the maximum: a maximum of 5 gives six slots, and gaps stay
    // null.
    table.byId.assign(static_cast<size_t>(proto::Message_ID_ID_MAX) + 1, nullptr);
    for (int i = 0; i < container->nested_type_count(); ++i) {
        const Descriptor* type = container->nested_type(i);
        const google::protobuf::EnumValueDescriptor* value =
            ids->FindValueByName(MessageUtil::ToUpper(type->name()));
        // Zero is what ToID returns for an unknown type, and a negative number would become a huge
        // index below.
        if (value == nullptr || value->number() <= 0) {
            Debugger::LogError("MessageUtil: no identifier for " + type->name());
            continue;
        }
        // The factory owns the prototype; the table only borrows it.
        table.byId[static_cast<size_t>(value->number())] =
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        table.byType.emplace(type, static_cast<uint32_t>(value->number()));
    }
    return table;
}

const Table& GetTable() {
    // Concurrent first callers wait here until one of them has built the table.
    static const Table table = Build();
    return table;
}

}  // namespace

void MessageUtil::Init() {
    GetTable();
}

const Message* MessageUtil::GetMessageType(uint32_t id) {
    const Table& table = GetTable();
    return id < table.byId.size() ? table.byId[id] : nullptr;
}

const Message* MessageUtil::GetMessageType(proto::Message_ID id) {
    return id < 0 ? nullptr : GetMessageType(static_cast<uint32_t>(id));
}

uint32_t MessageUtil::ToID(const Descriptor& type) {
    const Table& table = GetTable();
    const auto found = table.byType.find(&type);
    return found == table.byType.end() ? 0 : found->second;
}

std::string MessageUtil::IdName(uint32_t id) {
    // Checked before the cast to int, which would turn very large identifiers negative.
    if (id <= static_cast<uint32_t>(proto::Message_ID_ID_MAX)) {
        const auto* value = proto::Message_ID_descriptor()->FindValueByNumber(static_cast<int>(id));
        if (value != nullptr) {
            return value->name();
        }
    }
    return std::to_string(id);
}

std::string MessageUtil::ToUpper(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}
