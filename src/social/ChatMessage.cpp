#include "social/ChatMessage.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

bool ReadText(const nlohmann::json& object, const char* name, std::string& field) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
}

bool ReadTime(const nlohmann::json& object, const char* name, int64_t& field) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        field = static_cast<int64_t>(value);
        return true;
    }
    if (!it->is_number_integer()) return false;
    field = it->get<int64_t>();
    return true;
}

}  // namespace

std::string ChatMessage::ToJson() const {
    nlohmann::ordered_json record;
    record["channel"] = channel;
    record["senderName"] = senderName;
    record["senderUuid"] = senderUuid;
    record["senderHeadIcon"] = senderHeadIcon;
    record["sendTime"] = sendTime;
    record["targetUuid"] = targetUuid;
    record["content"] = content;
    record["receiveTime"] = receiveTime;
    // A text that is not UTF-8 is sent with replacement characters instead of failing the whole record.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChatMessage> ChatMessage::FromJson(std::string_view text) {
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    ChatMessage message;
    const bool ok =
        ReadText(object, "channel", message.channel) && ReadText(object, "senderName", message.senderName) &&
        ReadText(object, "senderUuid", message.senderUuid) &&
        ReadText(object, "senderHeadIcon", message.senderHeadIcon) &&
        ReadTime(object, "sendTime", message.sendTime) &&
        ReadText(object, "targetUuid", message.targetUuid) && ReadText(object, "content", message.content) &&
        ReadTime(object, "receiveTime", message.receiveTime);
    if (!ok) return std::nullopt;
    return message;
}
