/*
 * Writes item moves between bag slots as updates and deletes through BagUtil. Move, Swap and Merge
 * do not check their slots, so a caller that is unsure asks Exists first.
 */
#include "game/SlotMoves.h"

#include <algorithm>

#include "game/BagUtil.h"
#include "game/IBagVO.h"
#include "game/PropVO.h"

bool SlotMoves::Exists(Slot slot) {
    const auto bag = BagUtil::FindBag(slot.uuid);
    return bag && slot.index >= 0 && slot.index < bag->capacity();
}

void SlotMoves::Move(const std::shared_ptr<PropVO>& item, Slot from, Slot to) {
    BagUtil::Update(to.uuid, to.index, item->proto());
    BagUtil::Delete(from.uuid, from.index);
}

void SlotMoves::Swap(const std::shared_ptr<PropVO>& source, Slot from, const std::shared_ptr<PropVO>& target,
                     Slot to) {
    BagUtil::Update(to.uuid, to.index, source->proto());
    BagUtil::Update(from.uuid, from.index, target->proto());
}

// Item kinds are not compared here, so the caller must know that the two stacks belong together.
bool SlotMoves::Merge(const std::shared_ptr<PropVO>& source, Slot from, const std::shared_ptr<PropVO>& target,
                      Slot to) {
    int32_t count = target->count();
    if (count >= target->maxCount()) return false;
    const int32_t rest = Fill(count, target->maxCount(), source->count());
    // The count is set before proto() is taken for the slot update.
    target->setCount(count);
    BagUtil::Update(to.uuid, to.index, target->proto());
    if (rest <= 0) {
        BagUtil::Delete(from.uuid, from.index);
        return true;
    }
    source->setCount(rest);
    BagUtil::Update(from.uuid, from.index, source->proto());
    return true;
}

// With count 8, max 10 and rest 5, room is 2: count becomes 10 and 3 is returned. A negative rest,
// or a count already above max, moves nothing.
int32_t SlotMoves::Fill(int32_t& count, int32_t max, int32_t rest) {
    // Server counts may be anything: add in 64 bits.
    const int64_t room = std::max<int64_t>(0, int64_t{max} - count);
    const int64_t taken = std::clamp<int64_t>(rest, 0, room);
    count = static_cast<int32_t>(count + taken);
    return static_cast<int32_t>(rest - taken);
}
