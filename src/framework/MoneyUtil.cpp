/*
 * Looks up icon paths in a table built once, on the first GetIcon call.
 */
#include "framework/MoneyUtil.h"

#include <map>

std::string MoneyUtil::GetIcon(MoneyType type) {
    static const std::map<MoneyType, std::string> icons = {{MoneyType::Gold, "icon/prop/money_gold"}};
    auto it = icons.find(type);
    return it == icons.end() ? std::string() : it->second;
}
