#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/Account.h"

// The game account already bound to a social account, as the binding service names it.
struct Account::AccountInfo {
    std::string name;
    int level = 0;
};

// The binding service's answer: a code and, for some codes, the account already bound.
struct Account::BindInfo {
    int code = 0;
    std::optional<AccountInfo> extraInfo;

    // Nothing, after a log line, for a text that is not a JSON object or whose "code" is not a 32-bit
    // integer. An "extraInfo" that is not an object counts as absent; its fields of the wrong kind stay
    // empty.
    static std::optional<BindInfo> Read(std::string_view text);
};
