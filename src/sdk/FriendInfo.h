#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace SDK {

struct FriendPictureInfo {
    bool is_silhouette = false;
    std::string url;
};

// A social-network user as a Graph reply describes one; each JSON key is the field's name.
class FriendInfo {
public:
    int64_t id = 0;
    std::string name;
    std::string first_name;
    std::string last_name;
    std::string locale;
    // The Graph reply puts the picture under "data".
    std::map<std::string, FriendPictureInfo> picture;
    std::string gender;
    // "min" and "max".
    std::map<std::string, int> age_range;

    // The user of a Graph object. Nothing without an id, given as a number or a string of digits; other
    // members of the wrong type are left empty.
    static std::optional<FriendInfo> Read(const nlohmann::json& object);
    // A profile reply; nothing for a text that is not JSON, an error reply, or no user.
    static std::optional<FriendInfo> FromJson(std::string_view text);
};

}  // namespace SDK
