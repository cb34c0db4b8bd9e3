/*
 * Redraws a slot from the inventory on each refresh, using only its own type and index. An empty
 * slot is cleared, durable gear shows a wear bar, and other items show their count.
 */
#include "ui/gameplay/UIPropItem.h"

#include <string>

#include "game/EquipUtil.h"
#include "game/EquipVO.h"
#include "game/InventoryManager.h"
#include "game/PropUtil.h"

void UIPropItem::OnRefresh(const Args&) {
    Draw();
}

bool UIPropItem::Draw() {
    const auto prop = InventoryManager::Instance().Find(type, index);
    const PropDD* row = prop ? prop->propData().get() : nullptr;
    if (!row) {
        Clear();
        return false;
    }
    setIcon(row->icon);
    // An equipment item without its equipment row wears nothing down.
    const auto equip = PropUtil::IsEquip(row->type) ? std::dynamic_pointer_cast<EquipVO>(prop) : nullptr;
    const EquipDD* gear = equip ? equip->equipData().get() : nullptr;
    // With a duration of 120 and a count of 30 the bar stands at 0.25; a duration of 0 or less
    // divides by 1.
    if (gear && EquipUtil::IsDurable(gear->type)) {
        // The count of equipment is its remaining durability.
        const float duration = gear->duration > 0 ? static_cast<float>(gear->duration) : 1.0f;
        setShowSlider(true);
        setSliderValue(static_cast<float>(prop->count()) / duration);
        setText("");
        return true;
    }
    setShowSlider(false);
    // A bag is gear that shows no number.
    const bool backpack = gear && PropUtil::EqualsLower(gear->type, "bag");
    setText(backpack ? std::string() : std::to_string(prop->count()));
    return true;
}
