/*
 * Converts the login record to and from JSON text. SDKManager::updateRoleLoginInfo writes it
 * through ToJson, and FromJson accepts the text only when each member reads.
 */
#include "sdk/LoggerRoleInfo.h"

#include <nlohmann/json.hpp>

#include "framework/JsonMembers.h"

namespace SDK {

std::string LoggerRoleInfo::ToJson() const {
    // The ordered variant keeps insertion order; the plain json type would sort the keys by name.
    nlohmann::ordered_json record;
    record["platform"] = platform;
    record["account"] = account;
    record["token"] = token;
    record["picture"] = picture;
    record["selfName"] = selfName;
    // A name that is not UTF-8 is stored with replacement characters instead of losing the record.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<LoggerRoleInfo> LoggerRoleInfo::FromJson(std::string_view text) {
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    LoggerRoleInfo record;
    // The first failed read rejects the whole record, so a caller does not receive one that is
    // half filled.
    if (!JsonMembers::Read(object, "platform", record.platform) ||
        !JsonMembers::Read(object, "account", record.account) ||
        !JsonMembers::Read(object, "token", record.token) ||
        !JsonMembers::Read(object, "picture", record.picture) ||
        !JsonMembers::Read(object, "selfName", record.selfName))
        return std::nullopt;
    return record;
}

}  // namespace SDK
