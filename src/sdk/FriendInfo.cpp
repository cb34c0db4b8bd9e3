/*
 * Builds a user from a Graph object, tolerating everything except a missing or unreadable id.
 * FromJson parses a whole profile reply, rejects error replies and passes the object to Read,
 * which friend lists also use for each entry.
 */
#include "sdk/FriendInfo.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/JsonMembers.h"

namespace SDK {

namespace {

// Graph gives ids as strings of digits; a number is taken too.
std::optional<int64_t> ReadId(const nlohmann::json& object) {
    const auto it = object.find("id");
    if (it == object.end()) return std::nullopt;
    int64_t id = 0;
    if (!it->is_string()) {
        // Fractions such as 1.5 are refused before Read is tried.
        if (!it->is_number_integer() || !JsonMembers::Read(object, "id", id)) return std::nullopt;
        return id;
    }
    const std::string& text = it->get_ref<const std::string&>();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be one number that fits: "123" gives 123, while "12a" stops early at the
    // "a", "-5" has a sign and "9223372036854775808" overflows int64_t, so all three give nothing.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

}  // namespace

std::optional<FriendInfo> FriendInfo::Read(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    const std::optional<int64_t> id = ReadId(object);
    if (!id) return std::nullopt;
    FriendInfo info;
    info.id = *id;
    // The results of these reads are ignored on purpose: a member that cannot be read keeps its
    // default.
    JsonMembers::Read(object, "name", info.name);
    JsonMembers::Read(object, "first_name", info.first_name);
    JsonMembers::Read(object, "last_name", info.last_name);
    JsonMembers::Read(object, "locale", info.locale);
    JsonMembers::Read(object, "gender", info.gender);
    if (const auto it = object.find("picture"); it != object.end() && it->is_object()) {
        // Keeps the reply's own keys: {"data": {"url": "u"}} becomes picture["data"] with url "u".
        for (const auto& [key, value] : it->items()) {
            if (!value.is_object()) continue;
            FriendPictureInfo picture;
            JsonMembers::Read(value, "is_silhouette", picture.is_silhouette);
            JsonMembers::Read(value, "url", picture.url);
            info.picture[key] = std::move(picture);
        }
    }
    if (const auto it = object.find("age_range"); it != object.end() && it->is_object()) {
        for (const auto& [key, value] : it->items())
            if (const auto years = JsonMembers::Int32(value)) info.age_range[key] = *years;
    }
    return info;
}

std::optional<FriendInfo> FriendInfo::FromJson(std::string_view text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next check.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object() || reply.contains("error")) return std::nullopt;
    return Read(reply);
}

}  // namespace SDK
