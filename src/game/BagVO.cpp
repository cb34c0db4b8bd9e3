/*
 * Adds slot queries and item consumption to SlotBag. The queries scan m_Slots in order, while
 * Consume changes stacks through Update and Delete, and SlotChanged turns a change into a
 * broadcast naming the container kind and slot.
 */
#include "game/BagVO.h"

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PropType.h"

BagVO::BagVO(std::shared_ptr<proto::BagProto> proto) {
    // The argument has been moved away by now, so the slots are filled from m_Proto, and only if
    // Adopt accepted the record.
    if (Adopt(std::move(proto), "proto is null, create BagVO failed")) Update(m_Proto);
}

BagVO::BagVO(int64_t uuid, int id) {
    Init(uuid, id);
}

int BagVO::firstEmptyIndex() const {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (!m_Slots[i].item) return static_cast<int>(i);
    }
    return -1;
}

int BagVO::emptyCount() const {
    int count = 0;
    for (const BagSlotVO& slot : m_Slots) count += slot.item ? 0 : 1;
    return count;
}

// Keeps the slots themselves and raises no event of its own.
void BagVO::Clear() {
    for (BagSlotVO& slot : m_Slots) slot.item = nullptr;
}

// Unlike Clear, this drops the slots too, so firstEmptyIndex gives -1 afterwards and hasSlot is
// false.
void BagVO::Destroy() {
    Clear();
    m_Slots.clear();
    m_Proto = nullptr;
    m_Config = nullptr;
}

std::vector<std::shared_ptr<PropVO>> BagVO::FindList(int id) const {
    std::vector<std::shared_ptr<PropVO>> list;
    for (const BagSlotVO& slot : m_Slots) {
        if (slot.item && slot.item->id() == id) list.push_back(slot.item);
    }
    return list;
}

int BagVO::GetCount(int id) const {
    int count = 0;
    for (const BagSlotVO& slot : m_Slots) {
        if (slot.item && slot.item->id() == id) count += slot.item->count();
    }
    return count;
}

// Stacks are judged singly, not summed: with stacks of 5 and 2, a count of 3 gives true because of
// the second.
bool BagVO::BeEmpty(int id, int count) const {
    for (const BagSlotVO& slot : m_Slots) {
        if (slot.item && slot.item->id() == id && slot.item->count() <= count) return true;
    }
    return false;
}

// With stacks of 3 and 5, a count of 4 deletes the first and leaves 4 in the second, returning 0;
// a count of 10 deletes both and returns 2. A stack that matches the count exactly is deleted, not
// kept at zero.
int BagVO::Consume(int id, int count) {
    // A negative count would add items to a stack.
    if (count < 0) return 0;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        const auto item = m_Slots[i].item;
        if (!item || item->id() != id) continue;
        const int index = static_cast<int>(i);
        if (count < item->count()) {
            item->setCount(item->count() - count);
            Update(index, item->proto());
            return 0;
        }
        const int taken = item->count();
        Delete(index);
        count -= taken;
        if (count <= 0) break;
    }
    return count;
}

std::vector<std::shared_ptr<PropVO>> BagVO::GetFurnitures() const {
    std::vector<std::shared_ptr<PropVO>> list;
    for (const BagSlotVO& slot : m_Slots) {
        if (slot.item && slot.item->type() == PropType::Structure) list.push_back(slot.item);
    }
    return list;
}

void BagVO::SlotChanged(int index) {
    BroadcastEvent::Dispatch(EventConst::INVENTORY_REFRESH_ITEM, Args{type(), index});
}
