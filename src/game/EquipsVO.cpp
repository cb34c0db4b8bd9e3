#include "game/EquipsVO.h"

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/BagUpdateApplier.h"
#include "game/EquipVO.h"
#include "game/PropUtil.h"

EquipsVO::EquipsVO(std::shared_ptr<proto::BagProto> proto) {
    if (Adopt(std::move(proto), "proto is null, create EquipsVo failed")) Update(m_Proto);
}

EquipsVO::EquipsVO(int64_t uuid, int id) {
    Init(uuid, id);
}

void EquipsVO::Update(const std::shared_ptr<proto::BagProto>& proto) {
    if (!IsOwnRecord(proto)) return;
    BagUpdateApplier::ApplyRecord(proto, m_Uuid, capacity(), [this](int index, std::shared_ptr<PropVO> item) {
        if (InRange(index)) m_Slots[static_cast<size_t>(index)].item = std::move(item);
    });
}

void EquipsVO::Update(const proto::BagUpdateProto& proto) {
    BagUpdateApplier::ApplyUpdate(proto, m_Uuid, capacity(), [this](int index, std::shared_ptr<PropVO> item) {
        m_Slots[static_cast<size_t>(index)].item = std::move(item);
        Changed(index);
    });
}

void EquipsVO::Update(int index, std::shared_ptr<proto::ItemProto> proto) {
    if (!InRange(index)) return;
    if (!proto || proto->id() <= 0 || proto->count() <= 0) {
        Delete(index);
        return;
    }
    m_Slots[static_cast<size_t>(index)].item = PropUtil::Create(std::move(proto));
    Changed(index);
}

void EquipsVO::Update(int index, int count) {
    const auto item = Find(index);
    if (!item) return;
    if (count <= 0) {
        Delete(index);
        return;
    }
    item->setCount(count);
    BroadcastEvent::Dispatch(EventConst::EQUIP_REFRESH_ITEM, Args{index});
}

std::shared_ptr<PropVO> EquipsVO::Delete(int index) {
    if (!InRange(index)) return nullptr;
    auto former = std::move(m_Slots[static_cast<size_t>(index)].item);
    m_Slots[static_cast<size_t>(index)].item = nullptr;
    Changed(index);
    return former;
}

void EquipsVO::Clear() {
    for (size_t i = 0; i < m_Slots.size(); ++i) Delete(static_cast<int>(i));
}

void EquipsVO::Destroy() {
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
        if (equip && equip->equipData()) sum += equip->equipData()->defense;
    }
    return sum;
}

int EquipsVO::moveSpeed() const {
    const EquipVO* shoes = EquipAt(EquipPart::Foot);
    return shoes && shoes->equipData() ? shoes->equipData()->moveSpeed : 0;
}

void EquipsVO::Changed(int index) {
    BroadcastEvent::Dispatch(EventConst::EQUIP_REFRESH_ITEM, Args{index});
    if (!onChange.empty()) onChange(index);
}
