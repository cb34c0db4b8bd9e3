#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The chat record, also the JSON text every client of the game exchanges through the broker: one object with
// these eight members, in this order. Members are matched by name; a missing one keeps its default.
class ChatMessage {
public:
    std::string channel;
    std::string senderName;
    std::string senderUuid;
    std::string senderHeadIcon;
    int64_t sendTime = 0;
    std::string targetUuid;
    std::string content;
    int64_t receiveTime = 0;

    std::string ToJson() const;
    // Nothing for a text that is not a JSON object, or whose member of a known name has the wrong type.
    static std::optional<ChatMessage> FromJson(std::string_view text);
};
