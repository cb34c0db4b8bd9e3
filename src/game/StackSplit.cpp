/*
 * Halves a stack and puts the new part into a free slot. Split picks the bag with TargetBag, then
 * the slot with FirstEmpty, and changes counts once both are known. HasRoom answers beforehand
 * without reserving anything, so Split still searches for itself.
 */
#include "game/StackSplit.h"

#include "game/BagUtil.h"
#include "game/BagVO.h"
#include "game/IBagVO.h"
#include "game/InventoryManager.h"
#include "game/PropVO.h"

namespace {
// The second bag is returned unchecked: it may be full or null, which FirstEmpty turns into -1.
std::shared_ptr<IBagVO> OrElse(const std::shared_ptr<BagVO>& first, const std::shared_ptr<BagVO>& second) {
    return first && first->hasSlot() ? first : second;
}

// The bag the new stack goes to.
std::shared_ptr<IBagVO> TargetBag(int64_t uuid, ItemDragType type) {
    const InventoryManager& inventory = InventoryManager::Instance();
    switch (type) {
        case ItemDragType::Pockets:
            return OrElse(inventory.pockets(), inventory.backpack());
        case ItemDragType::Backpack:
            return OrElse(inventory.backpack(), inventory.pockets());
        default:
            return BagUtil::FindBag(uuid);
    }
}

int FirstEmpty(const std::shared_ptr<IBagVO>& bag) {
    for (int i = 0; bag && i < bag->capacity(); ++i) {
        if (bag->IsEmpty(i)) return i;
    }
    return -1;
}
}  // namespace

bool StackSplit::HasRoom(int64_t uuid, ItemDragType type) {
    if (BagUtil::IsInventory(type)) return InventoryManager::Instance().hasSlot();
    if (type == ItemDragType::Box || type == ItemDragType::HomeBox) {
        const auto bag = BagUtil::FindSceneBag(uuid);
        return bag && bag->hasSlot();
    }
    // Other types are not looked up here; for them Split's own result decides.
    return true;
}

bool StackSplit::Split(int64_t uuid, int index, ItemDragType type, const std::shared_ptr<PropVO>& item) {
    const auto bag = TargetBag(uuid, type);
    const int slot = FirstEmpty(bag);
    if (slot < 0) return false;
    const int count = item->count();
    // Integer division leaves the odd item in the old slot: 7 gives a new stack of 3 and keeps 4.
    const int half = count / 2;
    item->setCount(count - half);
    BagUtil::Update(uuid, index, item->proto());
    auto stack = std::make_shared<proto::ItemProto>();
    stack->set_id(item->id());
    stack->set_count(half);
    // Written straight to the chosen bag, which may be the fallback and not the one named by uuid.
    bag->Update(slot, std::move(stack));
    return true;
}
