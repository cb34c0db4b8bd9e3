#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/BagDD.h"
#include "game/BagSlotVO.h"
#include "game/IBagVO.h"

// The client's mirror of one item container held by the server: a fixed row of slots, each holding one
// item stack or nothing. Every slot change a screen must redraw raises "event_inventory_refresh_item".
class BagVO : public IBagVO {
public:
    // A null record logs an error and leaves a bag without slots.
    explicit BagVO(std::shared_ptr<proto::BagProto> proto);
    BagVO(int64_t uuid, int id);

    bool Init(int64_t uuid, int id);

    bool hasProto() const override { return m_Proto != nullptr; }
    int64_t uuid() const override { return m_Uuid; }
    int32_t id() const override { return m_Config ? m_Config->id : 0; }
    int32_t capacity() const override { return m_Config ? m_Config->capacity : 0; }
    ItemDragType type() const override;
    bool hasSlot() const override { return firstEmptyIndex() != -1; }
    int firstEmptyIndex() const;
    int emptyCount() const;
    bool empty() const { return emptyCount() == capacity(); }

    bool IsEmpty(int index) const override { return Find(index) == nullptr; }
    void Update(const std::shared_ptr<proto::BagProto>& proto) override;
    void Update(const proto::BagUpdateProto& proto) override;
    void Update(int index, std::shared_ptr<proto::ItemProto> proto) override;
    void Update(int index, int count);
    std::shared_ptr<PropVO> Delete(int index) override;
    std::shared_ptr<PropVO> Find(int index) const override;
    void Clear() override;
    void Destroy() override;

    // Slots are scanned from index 0 upward; `index` is 0 when nothing has the id.
    std::shared_ptr<PropVO> FindByID(int id) const;
    std::shared_ptr<PropVO> FindByID(int id, int& index) const;
    std::vector<std::shared_ptr<PropVO>> FindList(int id) const;
    std::vector<std::shared_ptr<PropVO>> GetList(int id) const { return FindList(id); }
    int GetCount(int id) const;
    // Some stack of the id holds `count` or fewer, so taking `count` would empty it.
    bool BeEmpty(int id, int count) const;
    // Takes `count` items of the id, stacks in slot order; returns the part no stack was found for.
    int Consume(int id, int count);
    // The items whose kind text is exactly "structure", in slot order.
    std::vector<std::shared_ptr<PropVO>> GetFurnitures() const;

    const std::vector<BagSlotVO>& slots() const { return m_Slots; }
    const std::shared_ptr<proto::BagProto>& proto() const { return m_Proto; }
    const std::shared_ptr<const BagDD>& config() const { return m_Config; }

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_Slots.size()); }
    void Put(int index, std::shared_ptr<PropVO> item);
    void RaiseRefresh(int index) const;

    std::shared_ptr<proto::BagProto> m_Proto;
    std::shared_ptr<const BagDD> m_Config;
    int64_t m_Uuid = 0;
    std::vector<BagSlotVO> m_Slots;
};
