#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/BagDD.h"
#include "game/ChangeHandler.h"
#include "game/EquipPart.h"
#include "game/EquipSlotVO.h"
#include "game/IBagVO.h"

class EquipVO;

// The worn equipment: a bag whose slot index is the body part. Every slot change raises
// "event_equip_refresh_item"; replaced or emptied slots also reach the onChange subscribers.
class EquipsVO : public IBagVO {
public:
    using ChangeHandler = ::ChangeHandler<int>;

    // A null record logs an error and leaves an equipment bag without slots.
    explicit EquipsVO(std::shared_ptr<proto::BagProto> proto);
    EquipsVO(int64_t uuid, int id);

    bool Init(int64_t uuid, int id);

    bool hasProto() const override { return m_Proto != nullptr; }
    int64_t uuid() const override { return m_Uuid; }
    int32_t id() const override { return m_Config ? m_Config->id : 0; }
    int32_t capacity() const override { return m_Config ? m_Config->capacity : 0; }
    ItemDragType type() const override;
    bool hasSlot() const override { return true; }

    bool IsEmpty(int index) const override { return Find(index) == nullptr; }
    void Update(const std::shared_ptr<proto::BagProto>& proto) override;
    void Update(const proto::BagUpdateProto& proto) override;
    void Update(int index, std::shared_ptr<proto::ItemProto> proto) override;
    // A durability change: the worn item stays, so onChange is not told.
    void Update(int index, int count);
    std::shared_ptr<PropVO> Delete(int index) override;
    std::shared_ptr<PropVO> Find(int index) const override;
    std::shared_ptr<PropVO> FindByPart(EquipPart part) const { return Find(static_cast<int>(part)); }
    std::shared_ptr<PropVO> FindByID(int id) const;
    std::shared_ptr<PropVO> FindByID(int id, int& index) const;
    // Every slot through Delete, so each raises its event and onChange once.
    void Clear() override;
    void Destroy() override;

    void ReduceDurability(EquipPart part);
    void ReduceMainDurability() { ReduceDurability(EquipPart::Main); }
    void ReduceArmorDurability();

    // Armour of hat, coat, trousers and shoes; the shoes' speed.
    int defense() const;
    int moveSpeed() const;

    const std::vector<EquipSlotVO>& slots() const { return m_Slots; }
    ChangeHandler onChange;

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_Slots.size()); }
    const EquipVO* EquipAt(EquipPart part) const;
    void Changed(int index);

    std::shared_ptr<proto::BagProto> m_Proto;
    std::shared_ptr<const BagDD> m_Config;
    int64_t m_Uuid = 0;
    std::vector<EquipSlotVO> m_Slots;
};
