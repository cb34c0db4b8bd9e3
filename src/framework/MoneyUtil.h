#pragma once

#include <string>

#include "framework/MoneyType.h"

class MoneyUtil {
public:
    MoneyUtil() = delete;
    // "icon/prop/money_gold" for Gold, "" for any other type.
    static std::string GetIcon(MoneyType type);
};
