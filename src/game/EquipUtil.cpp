/*
 * Decides from an item's equipment type text which slot accepts it. IsValid picks the test that
 * belongs to a slot index, while GetIndex goes the other way, from an item to its home slot. Two
 * ways of comparing are in use: the clothing and Back slots and GetIndex want the exact text,
 * whereas the tool, weapon, IsBackpack and IsDurable tests go through EqualsLower.
 */
#include "game/EquipUtil.h"

#include "game/EquipType.h"
#include "game/EquipVO.h"
#include "game/PropUtil.h"

namespace {
const EquipVO* AsEquip(const std::shared_ptr<PropVO>& prop) {
    // Gives null both for a null item and for one that is not equipment, so callers need a single
    // test.
    return dynamic_cast<const EquipVO*>(prop.get());
}

bool IsToolOrWeapon(std::string_view type) {
    return PropUtil::EqualsLower(type, EquipType::TOOL) || PropUtil::EqualsLower(type, EquipType::WEAPON);
}

bool HasExactType(const std::shared_ptr<PropVO>& prop, std::string_view type) {
    const EquipVO* equip = AsEquip(prop);
    // The comparison is case-sensitive: a row with the type "Hat" would not pass for "hat".
    return equip && equip->equipData() && equip->equipType() == type;
}
}  // namespace

bool EquipUtil::IsSkin(EquipPart part) {
    switch (part) {
        case EquipPart::Hair:
        case EquipPart::Body:
        case EquipPart::Leg:
        case EquipPart::Foot:
        case EquipPart::Head:
            return true;
        default:
            return false;
    }
}

bool EquipUtil::IsBackpack(std::string_view type) {
    return PropUtil::EqualsLower(type, EquipType::BACKPACK);
}

bool EquipUtil::IsBackpack(const std::shared_ptr<PropVO>& prop) {
    const EquipVO* equip = AsEquip(prop);
    return equip && IsBackpack(equip->equipType());
}

bool EquipUtil::IsDurable(std::string_view type) {
    // Everything but a backpack counts as durable, including the empty type text of an equipment
    // item without a row.
    return !PropUtil::EqualsLower(type, EquipType::BACKPACK);
}

bool EquipUtil::IsDurable(const std::shared_ptr<PropVO>& prop) {
    const EquipVO* equip = AsEquip(prop);
    return equip && IsDurable(equip->equipType());
}

bool EquipUtil::CanMainUse(const EquipVO* equip) {
    return equip && IsToolOrWeapon(equip->equipType());
}

bool EquipUtil::CanAssistUse(const std::shared_ptr<PropVO>& prop) {
    if (!prop) return false;
    // Equipment is decided here alone; the feed test below is reached only by other items.
    if (const EquipVO* equip = AsEquip(prop)) return IsToolOrWeapon(equip->equipType());
    return PropUtil::IsFeed(prop->type());
}

bool EquipUtil::IsValid(int index, const std::shared_ptr<PropVO>& prop) {
    if (!prop) return false;
    // The index may be any number: -1 or 8 matches no case and is refused. Head (7) has no case
    // either, so no item is valid there.
    switch (static_cast<EquipPart>(index)) {
        case EquipPart::Hair:
            return HasExactType(prop, EquipType::HAT);
        case EquipPart::Body:
            return HasExactType(prop, EquipType::COAT);
        case EquipPart::Leg:
            return HasExactType(prop, EquipType::TROUSER);
        case EquipPart::Foot:
            return HasExactType(prop, EquipType::SHOE);
        case EquipPart::Main:
            return CanMainUse(AsEquip(prop));
        case EquipPart::Back:
            return HasExactType(prop, EquipType::BACKPACK);
        case EquipPart::Assist:
            return CanAssistUse(prop);
        default:
            return false;
    }
}

int EquipUtil::GetIndex(const std::shared_ptr<PropVO>& prop) {
    const EquipVO* equip = AsEquip(prop);
    if (!equip || !equip->equipData()) return -1;
    const std::string type = equip->equipType();
    if (type == EquipType::HAT) return static_cast<int>(EquipPart::Hair);
    if (type == EquipType::COAT) return static_cast<int>(EquipPart::Body);
    if (type == EquipType::TROUSER) return static_cast<int>(EquipPart::Leg);
    if (type == EquipType::SHOE) return static_cast<int>(EquipPart::Foot);
    // Main is the home slot of tools and weapons, although IsValid also accepts them in Assist.
    if (type == EquipType::WEAPON || type == EquipType::TOOL) return static_cast<int>(EquipPart::Main);
    if (type == EquipType::BACKPACK) return static_cast<int>(EquipPart::Back);
    return -1;
}
