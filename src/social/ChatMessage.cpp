/*
 * Turns a chat record into JSON text and back. The two directions list the members separately, so
 * a new member has to be added to both or it is lost on the way.
 */
#include "social/ChatMessage.h"

#include <nlohmann/json.hpp>

#include "framework/JsonMembers.h"

std::string ChatMessage::ToJson() const {
    // The ordered type keeps the members as inserted; the plain json type would sort them by name.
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
    // With exceptions turned off, bad text gives a discarded value, which the object check rejects
    // along with arrays and bare values.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    ChatMessage message;
    // Reading stops at the first failure, and the partly filled message is never returned.
    const bool ok = JsonMembers::Read(object, "channel", message.channel) &&
                    JsonMembers::Read(object, "senderName", message.senderName) &&
                    JsonMembers::Read(object, "senderUuid", message.senderUuid) &&
                    JsonMembers::Read(object, "senderHeadIcon", message.senderHeadIcon) &&
                    JsonMembers::Read(object, "sendTime", message.sendTime) &&
                    JsonMembers::Read(object, "targetUuid", message.targetUuid) &&
                    JsonMembers::Read(object, "content", message.content) &&
                    JsonMembers::Read(object, "receiveTime", message.receiveTime);
    if (!ok) return std::nullopt;
    return message;
}
