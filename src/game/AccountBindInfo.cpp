/*
 * Parses a bind reply in two stages: an unreadable object or code rejects the whole reply, while
 * the details of the bound account are optional and fall back field by field.
 */
#include "game/AccountBindInfo.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "framework/Debugger.h"

namespace {

// The value as a 32-bit integer; nothing for another kind or a number out of range.
std::optional<int> IntOf(const nlohmann::json& value) {
    // Unsigned values need their own branch: 18446744073709551615 read as int64_t would turn into
    // -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

std::optional<Account::BindInfo> Account::BindInfo::Read(std::string_view text) {
    // The last argument turns exceptions off, so malformed text yields a discarded value, which
    // the object test then rejects.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object()) {
        Debugger::LogError("bind reply is not a JSON object");
        return std::nullopt;
    }
    const auto code = root.find("code");
    const std::optional<int> value = code == root.end() ? std::nullopt : IntOf(*code);
    if (!value) {
        Debugger::LogError("bind reply without an integer code");
        return std::nullopt;
    }
    BindInfo info;
    info.code = *value;
    const auto extra = root.find("extraInfo");
    if (extra == root.end() || !extra->is_object()) return info;
    AccountInfo account;
    if (const auto name = extra->find("name"); name != extra->end() && name->is_string()) {
        account.name = name->get<std::string>();
    }
    if (const auto level = extra->find("level"); level != extra->end()) {
        // A level of the wrong kind or out of range, such as 3000000000, becomes 0 without
        // rejecting the reply.
        account.level = IntOf(*level).value_or(0);
    }
    info.extraInfo = std::move(account);
    return info;
}
