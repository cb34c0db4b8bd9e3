#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SDK {

// The stored login record, the JSON text of the preference "loginInfo".
class LoggerRoleInfo {
public:
    std::string platform;
    std::string account;
    // The player's numeric social-network user id; 0 for none.
    int64_t token = 0;
    std::string picture;
    std::string selfName;

    // The members in the order above.
    std::string ToJson() const;
    // Any member order; nothing for a text that is not an object or has a member of the wrong type.
    static std::optional<LoggerRoleInfo> FromJson(std::string_view text);
};

}  // namespace SDK
