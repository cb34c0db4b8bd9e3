/*
 * Reads a friend-list reply by giving each entry of "data" to FriendInfo::Read and counting those
 * it refuses. One bad entry therefore does not lose the list: three entries with one lacking an id
 * give two friends and `dropped` 1.
 */
#include "sdk/FriendResultInfo.h"

#include <nlohmann/json.hpp>

#include "framework/JsonMembers.h"

namespace SDK {

std::optional<FriendResultInfo> FriendResultInfo::FromJson(std::string_view text) {
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object() || reply.contains("error")) return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_array()) return std::nullopt;
    FriendResultInfo result;
    for (const nlohmann::json& entry : *data) {
        if (auto info = FriendInfo::Read(entry))
            result.data.push_back(std::move(*info));
        else
            ++result.dropped;
    }
    // The summary is optional, and values that are not 32-bit integers are skipped.
    if (const auto summary = reply.find("summary"); summary != reply.end() && summary->is_object()) {
        for (const auto& [key, value] : summary->items())
            if (const auto count = JsonMembers::Int32(value)) result.summary[key] = *count;
    }
    return result;
}

}  // namespace SDK
