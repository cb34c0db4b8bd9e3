/*
 * Finds room for returned items on copies of the stack counts and, in Apply mode, writes each step
 * to the real bags as well. The constructor copies the assist slot, pockets and backpack once, and
 * later Pocket calls build on what earlier ones used up, in either mode. Existing stacks are
 * filled before free slots are taken.
 */
#include "game/PocketRefund.h"

#include <algorithm>

#include "config/PropConfig.h"
#include "game/BagVO.h"
#include "game/EquipPart.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "game/PropVO.h"
#include "game/SlotMoves.h"

namespace {
constexpr int kAssist = static_cast<int>(EquipPart::Assist);

std::shared_ptr<proto::ItemProto> NewStack(int id, int count) {
    auto item = std::make_shared<proto::ItemProto>();
    item->set_id(id);
    item->set_count(count);
    return item;
}
}  // namespace

PocketRefund::PocketRefund(Mode mode) : m_Apply(mode == Mode::Apply) {
    const InventoryManager& inventory = InventoryManager::Instance();
    m_Equips = inventory.equips();
    if (m_Equips) {
        if (const auto worn = m_Equips->Find(kAssist)) m_Assist = Stack{worn->id(), worn->count()};
    }
    m_Pockets = Read(inventory.pockets());
    m_Backpack = Read(inventory.backpack());
}

PocketRefund::Side PocketRefund::Read(std::shared_ptr<BagVO> bag) {
    Side side;
    side.bag = std::move(bag);
    if (!side.bag) return side;
    for (const BagSlotVO& slot : side.bag->slots()) {
        // Empty slots keep an entry, so positions match the bag's slot indexes. PocketAdd
        // recognises them by id 0.
        side.slots.push_back(slot.item ? Stack{slot.item->id(), slot.item->count()} : Stack{});
    }
    return side;
}

// Returns the number that found no room; an unknown id returns the whole count. With countslot 10,
// a count of 15, 8 in the assist slot and 7 in a pocket, the two stacks take 2 and 3, and a free
// slot takes the last 10.
int PocketRefund::Pocket(int id, int count) {
    const auto row = PropConfig::Instance().GetItem(id);
    if (!row) return count;
    if (count <= 0) return 0;
    const int countslot = row->countslot;
    PocketAssist(id, countslot, count);
    if (count == 0) return 0;
    PocketStack(m_Pockets, id, countslot, count);
    if (count == 0) return 0;
    if (m_Backpack.bag) PocketStack(m_Backpack, id, countslot, count);
    if (count == 0) return 0;
    PocketAdd(m_Pockets, id, countslot, count);
    if (m_Backpack.bag) PocketAdd(m_Backpack, id, countslot, count);
    return count;
}

void PocketRefund::PocketAssist(int id, int countslot, int& count) {
    // Only tops up a stack already worn there; an empty assist slot is not filled.
    if (m_Assist.id != id || m_Assist.count >= countslot) return;
    count = SlotMoves::Fill(m_Assist.count, countslot, count);
    if (m_Apply) m_Equips->Update(kAssist, m_Assist.count);
}

void PocketRefund::PocketStack(Side& side, int id, int countslot, int& count) {
    // Empty slots have id 0, so an id of 0 would match them as if they were stacks.
    if (id <= 0 || count <= 0) return;
    for (size_t i = 0; i < side.slots.size(); ++i) {
        Stack& stack = side.slots[i];
        if (stack.id != id || stack.count >= countslot) continue;
        // Once the count is used up, later stacks of the id are still rewritten as they are.
        count = SlotMoves::Fill(stack.count, countslot, count);
        if (m_Apply) side.bag->Update(static_cast<int>(i), stack.count);
    }
}

void PocketRefund::PocketAdd(Side& side, int id, int countslot, int& count) {
    // Without a stack size no new stack could ever take anything.
    if (countslot < 1) return;
    for (size_t i = 0; i < side.slots.size() && count > 0; ++i) {
        Stack& stack = side.slots[i];
        if (stack.id != 0) continue;
        // The copy is marked as taken even without Apply, so a later call cannot count on the same
        // slot. A count of 45 with countslot 20 fills three free slots with 20, 20 and 5.
        stack = Stack{id, std::min(countslot, count)};
        count -= stack.count;
        // A free slot needs a whole new item record, whereas PocketStack just updates the count of
        // an existing one.
        if (m_Apply) side.bag->Update(static_cast<int>(i), NewStack(id, stack.count));
    }
}
