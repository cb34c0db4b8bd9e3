/*
 * Makes item objects by joining a record with its item-table row, and answers questions about an
 * item's kind by comparing the row's kind text.
 */
#include "game/PropUtil.h"

#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "game/EquipUtil.h"
#include "game/EquipVO.h"
#include "game/PropType.h"

std::shared_ptr<PropVO> PropUtil::Create(std::shared_ptr<proto::ItemProto> proto) {
    if (!proto) return nullptr;
    auto row = PropConfig::Instance().GetItem(proto->id());
    if (!row) return nullptr;
    // The row found here is handed on, so the item need not look it up again.
    if (row->type == PropType::Equip) return std::make_shared<EquipVO>(std::move(proto), std::move(row));
    return std::make_shared<PropVO>(std::move(proto), std::move(row));
}

// Only `text` is folded, so `lower` must already be lower case: "Feed" equals "feed", but not the
// other way round.
bool PropUtil::EqualsLower(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

bool PropUtil::IsEquip(std::string_view type) {
    return EqualsLower(type, PropType::Equip);
}
bool PropUtil::IsFeed(std::string_view type) {
    return EqualsLower(type, PropType::Feed);
}
bool PropUtil::CanSplit(std::string_view type) {
    return EqualsLower(type, PropType::Prop) || EqualsLower(type, PropType::Feed);
}
bool PropUtil::CanBuild(std::string_view type) {
    return EqualsLower(type, PropType::Structure);
}

// Needs both an item row of the equip kind and an equipment row; if either is missing the answer
// is false.
bool PropUtil::IsDurable(int id) {
    const auto row = PropConfig::Instance().GetItem(id);
    if (!row || !IsEquip(row->type)) return false;
    const auto equip = EquipConfig::Instance().GetItem(id);
    return equip && EquipUtil::IsDurable(equip->type);
}
