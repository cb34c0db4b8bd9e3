#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/ChangeHandler.h"
#include "game/EquipPart.h"
#include "game/EquipSlotVO.h"
#include "game/SlotBag.h"

class EquipVO;

// The worn equipment: a bag whose slot index is the body part. Every slot change raises
// "event_equip_refresh_item"; replaced or emptied slots also reach the onChange subscribers.
class EquipsVO : public SlotBag<EquipSlotVO> {
public:
    using ChangeHandler = ::ChangeHandler<int>;

    // A null record logs an error and leaves an equipment bag without slots.
    explicit EquipsVO(std::shared_ptr<proto::BagProto> proto);
    EquipsVO(int64_t uuid, int id);

    bool hasSlot() const override { return true; }

    std::shared_ptr<PropVO> FindByPart(EquipPart part) const { return Find(static_cast<int>(part)); }
    // Every slot through Delete, so each raises its event and onChange once.
    void Clear() override;
    void Destroy() override;

    void ReduceDurability(EquipPart part);
    void ReduceMainDurability() { ReduceDurability(EquipPart::Main); }
    void ReduceArmorDurability();

    // Armour of hat, coat, trousers and shoes; the shoes' speed.
    int defense() const;
    int moveSpeed() const;

    ChangeHandler onChange;

protected:
    void SlotChanged(int index) override;
    // A durability change: the worn item stays, so onChange is not told.
    void CountChanged(int index) override;

private:
    const EquipVO* EquipAt(EquipPart part) const;
};
