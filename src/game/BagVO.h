#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/BagSlotVO.h"
#include "game/SlotBag.h"

// The client's mirror of one item container held by the server: a fixed row of slots, each holding one
// item stack or nothing. Every slot change a screen must redraw raises "event_inventory_refresh_item".
class BagVO : public SlotBag<BagSlotVO> {
public:
    // A null record logs an error and leaves a bag without slots.
    explicit BagVO(std::shared_ptr<proto::BagProto> proto);
    BagVO(int64_t uuid, int id);

    bool hasSlot() const override { return firstEmptyIndex() != -1; }
    int firstEmptyIndex() const;
    int emptyCount() const;
    bool empty() const { return emptyCount() == capacity(); }

    void Clear() override;
    void Destroy() override;

    std::vector<std::shared_ptr<PropVO>> FindList(int id) const;
    std::vector<std::shared_ptr<PropVO>> GetList(int id) const { return FindList(id); }
    int GetCount(int id) const;
    // Some stack of the id holds `count` or fewer, so taking `count` would empty it.
    bool BeEmpty(int id, int count) const;
    // Takes `count` items of the id, stacks in slot order; returns the part no stack was found for.
    int Consume(int id, int count);
    // The items whose kind text is exactly "structure", in slot order.
    std::vector<std::shared_ptr<PropVO>> GetFurnitures() const;

protected:
    void SlotChanged(int index) override;
};
