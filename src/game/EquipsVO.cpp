/*
 * Holds the worn items and turns slot changes into notifications. A replaced or emptied slot
 * passes through SlotChanged, which broadcasts first and then calls the subscribers, while a mere
 * count change only broadcasts. Wear and the summed stats find their items by using the part's
 * value as slot index.
 */
#include "game/EquipsVO.h"

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/EquipVO.h"

EquipsVO::EquipsVO(std::shared_ptr<proto::BagProto> proto) {
    // The slots are filled only once Adopt has accepted the record.
    if (Adopt(std::move(proto), "proto is null, create EquipsVo failed")) Update(m_Proto);
}

EquipsVO::EquipsVO(int64_t uuid, int id) {
    Init(uuid, id);
}

void EquipsVO::Clear() {
    for (size_t i = 0; i < m_Slots.size(); ++i) Delete(static_cast<int>(i));
}

void EquipsVO::Destroy() {
    // Comes first, while slots and subscribers still exist, so that each removal is heard.
    Clear();
    m_Slots.clear();
    onChange.Clear();
    m_Proto = nullptr;
    m_Config = nullptr;
}

void EquipsVO::ReduceDurability(EquipPart part) {
    const int index = static_cast<int>(part);
    const auto item = Find(index);
    if (!item) return;
    // The count is the durability, so one use turns 5 into 4.
    Update(index, item->count() - 1);
}

void EquipsVO::ReduceArmorDurability() {
    for (EquipPart part : {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot})
        ReduceDurability(part);
}

const EquipVO* EquipsVO::EquipAt(EquipPart part) const {
    return dynamic_cast<const EquipVO*>(FindByPart(part).get());
}

int EquipsVO::defense() const {
    int sum = 0;
    for (EquipPart part : {EquipPart::Hair, EquipPart::Body, EquipPart::Leg, EquipPart::Foot}) {
        const EquipVO* equip = EquipAt(part);
        // Empty slots and items without an equipment row add nothing.
        if (equip && equip->equipData()) sum += equip->equipData()->defense;
    }
    return sum;
}

int EquipsVO::moveSpeed() const {
    const EquipVO* shoes = EquipAt(EquipPart::Foot);
    return shoes && shoes->equipData() ? shoes->equipData()->moveSpeed : 0;
}

void EquipsVO::SlotChanged(int index) {
    CountChanged(index);
    if (!onChange.empty()) onChange(index);
}

void EquipsVO::CountChanged(int index) {
    BroadcastEvent::Dispatch(EventConst::EQUIP_REFRESH_ITEM, Args{index});
}
