#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/BagConfig.h"
#include "config/BagDD.h"
#include "framework/Debugger.h"
#include "game/BagUpdateApplier.h"
#include "game/IBagVO.h"
#include "game/PropUtil.h"
#include "game/PropVO.h"

// What every bag of slots shares: its uuid, its table row, its server record, a fixed row of slots and the
// ways the server and the game change them. A bag differs only in whom it tells about a changed slot.
template <class Slot>
class SlotBag : public IBagVO {
public:
    // Sizes the slots from the bag row; false (no slots) when the id has no row.
    bool Init(int64_t uuid, int id) {
        m_Uuid = uuid;
        m_Config = BagConfig::Instance().GetItem(id);
        if (!m_Config) return false;
        m_Slots.assign(static_cast<size_t>(std::max(0, m_Config->capacity)), Slot{});
        return true;
    }

    bool hasProto() const override { return m_Proto != nullptr; }
    int64_t uuid() const override { return m_Uuid; }
    int32_t id() const override { return m_Config ? m_Config->id : 0; }
    int32_t capacity() const override { return m_Config ? m_Config->capacity : 0; }
    ItemDragType type() const override {
        return m_Config ? static_cast<ItemDragType>(m_Config->type) : ItemDragType::Unknow;
    }
    bool IsEmpty(int index) const override { return Find(index) == nullptr; }
    std::shared_ptr<PropVO> Find(int index) const override {
        return InRange(index) ? m_Slots[static_cast<size_t>(index)].item : nullptr;
    }

    // Slots are scanned from index 0 upward; `index` is 0 when nothing has the id.
    std::shared_ptr<PropVO> FindByID(int id) const {
        int index = 0;
        return FindByID(id, index);
    }
    std::shared_ptr<PropVO> FindByID(int id, int& index) const {
        for (size_t i = 0; i < m_Slots.size(); ++i) {
            if (m_Slots[i].item && m_Slots[i].item->id() == id) {
                index = static_cast<int>(i);
                return m_Slots[i].item;
            }
        }
        index = 0;
        return nullptr;
    }

    // A whole record of this very bag (same uuid and bag id); nobody is told, as the bag is being built.
    void Update(const std::shared_ptr<proto::BagProto>& proto) override {
        if (!IsOwnRecord(proto)) return;
        BagUpdateApplier::ApplyRecord(
            proto, m_Uuid, capacity(),
            [this](int index, std::shared_ptr<PropVO> item) { Store(index, std::move(item)); });
    }
    void Update(const proto::BagUpdateProto& proto) override {
        BagUpdateApplier::ApplyUpdate(proto, m_Uuid, capacity(),
                                      [this](int index, std::shared_ptr<PropVO> item) {
                                          Store(index, std::move(item));
                                          SlotChanged(index);
                                      });
    }
    // A record without an item or with no count empties the slot.
    void Update(int index, std::shared_ptr<proto::ItemProto> proto) override {
        if (!InRange(index)) return;
        if (!proto || proto->id() <= 0 || proto->count() <= 0) {
            Delete(index);
            return;
        }
        Store(index, PropUtil::Create(std::move(proto)));
        SlotChanged(index);
    }
    // A new count for the item in a slot; none left empties it.
    void Update(int index, int count) {
        const auto item = Find(index);
        if (!item) return;
        if (count <= 0) {
            Delete(index);
            return;
        }
        item->setCount(count);
        CountChanged(index);
    }
    std::shared_ptr<PropVO> Delete(int index) override {
        if (!InRange(index)) return nullptr;
        auto former = std::move(m_Slots[static_cast<size_t>(index)].item);
        m_Slots[static_cast<size_t>(index)].item = nullptr;
        SlotChanged(index);
        return former;
    }

    const std::vector<Slot>& slots() const { return m_Slots; }
    const std::shared_ptr<proto::BagProto>& proto() const { return m_Proto; }
    const std::shared_ptr<const BagDD>& config() const { return m_Config; }

protected:
    // A slot got another item or none.
    virtual void SlotChanged(int index) = 0;
    // The item in a slot stays and only its count changed.
    virtual void CountChanged(int index) { SlotChanged(index); }

    void Store(int index, std::shared_ptr<PropVO> item) {
        if (InRange(index)) m_Slots[static_cast<size_t>(index)].item = std::move(item);
    }
    // Keeps the record and sizes the slots from it; a null record logs `nullMessage` and leaves no slots.
    bool Adopt(std::shared_ptr<proto::BagProto> record, const char* nullMessage) {
        if (!record) {
            Debugger::LogError(nullMessage);
            return false;
        }
        m_Proto = std::move(record);
        return Init(m_Proto->uuid(), m_Proto->modelid());
    }
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(m_Slots.size()); }
    // A whole record of this very bag (same uuid and bag id).
    bool IsOwnRecord(const std::shared_ptr<proto::BagProto>& record) const {
        return record && record->uuid() == m_Uuid && record->modelid() == id();
    }

    std::shared_ptr<proto::BagProto> m_Proto;
    std::shared_ptr<const BagDD> m_Config;
    int64_t m_Uuid = 0;
    std::vector<Slot> m_Slots;
};
