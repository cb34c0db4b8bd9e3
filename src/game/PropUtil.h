#pragma once

#include <memory>
#include <string_view>

#include "game/PropVO.h"

// Makes the right item object from a record, and the item-kind rules.
class PropUtil {
public:
    PropUtil() = delete;

    // Null when the id has no item row (the table logs it). An item whose kind text is exactly "equip"
    // becomes an EquipVO; every other kind a plain PropVO. The object shares the record.
    static std::shared_ptr<PropVO> Create(std::shared_ptr<proto::ItemProto> proto);

    // The kind tests compare the lower-cased text.
    static bool IsEquip(std::string_view type);
    static bool IsFeed(std::string_view type);
    static bool CanEquip(std::string_view type) { return IsFeed(type) || IsEquip(type); }
    static bool CanSplit(std::string_view type);
    static bool CanUse(std::string_view type) { return IsFeed(type); }
    static bool CanBuild(std::string_view type);
    // Equipment whose type wears down (everything but a backpack).
    static bool IsDurable(int id);

    // ASCII case-insensitive equality.
    static bool EqualsLower(std::string_view text, std::string_view lower);
};
