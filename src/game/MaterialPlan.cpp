/*
 * Simulates paying a material list on copied stack counts, then looks for a slot that the payment
 * leaves free. The constructor copies both bags once, Consume lowers the copies, and
 * FirstEmptySlot reads them, so Consume has to run first for freed slots to show up.
 */
#include "game/MaterialPlan.h"

#include "game/BagVO.h"
#include "game/PropVO.h"

MaterialPlan::MaterialPlan(std::shared_ptr<BagVO> pockets, std::shared_ptr<BagVO> backpack)
    : m_Pockets(Read(std::move(pockets))), m_Backpack(Read(std::move(backpack))) {}

MaterialPlan::Side MaterialPlan::Read(std::shared_ptr<BagVO> bag) {
    Side side;
    side.bag = std::move(bag);
    if (!side.bag) return side;
    for (const BagSlotVO& slot : side.bag->slots()) {
        // An empty slot still gets an entry, which keeps each position in stacks equal to its slot
        // index in the bag.
        side.stacks.push_back(slot.item ? Stack{slot.item->id(), slot.item->count(), false} : Stack{});
    }
    return side;
}

int MaterialPlan::Take(Side& side, int id, int count) {
    if (count < 0) return 0;
    for (Stack& stack : side.stacks) {
        if (stack.empty || stack.id != id) continue;
        // Taking 4 from stacks of 3 and 5 empties the first, carries 1 over and leaves 4 in the
        // second.
        if (count < stack.count) {
            stack.count -= count;
            return 0;
        }
        count -= stack.count;
        stack.empty = true;
        if (count <= 0) break;
    }
    return count;
}

void MaterialPlan::Consume(const std::vector<MaterialDD>& materials) {
    for (const MaterialDD& material : materials) {
        const int rest = Take(m_Pockets, material.id, material.count);
        if (m_Backpack.bag) Take(m_Backpack, material.id, rest);
    }
}

std::optional<MaterialPlan::Slot> MaterialPlan::FirstEmptySlot() const {
    for (const Side* side : {&m_Pockets, &m_Backpack}) {
        for (size_t i = 0; i < side->stacks.size(); ++i) {
            if (side->stacks[i].empty) return Slot{side->bag, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}
