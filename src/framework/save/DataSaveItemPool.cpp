/*
 * Shares one item among all holders of a save object by means of two maps, object to item and item
 * to holder count. Each GetSaveItem adds a holder and is paired with one Recycl; at zero the item
 * leaves both maps, is emptied and returns to PoolManager.
 */
#include "framework/save/DataSaveItemPool.h"

#include <unordered_map>
#include <vector>

#include "framework/pool/PoolManager.h"
#include "framework/save/DataSaveItem.h"

namespace {

struct Items {
    std::unordered_map<const DataSaveObject*, std::shared_ptr<DataSaveItem>> itemHash;
    std::unordered_map<const DataSaveItem*, int> itemCount;
};

Items& State() {
    static Items items;
    return items;
}

}  // namespace

std::shared_ptr<DataSaveItem> DataSaveItemPool::GetSaveItem(const std::shared_ptr<DataSaveObject>& item) {
    if (!item) return nullptr;
    Items& s = State();
    if (auto it = s.itemHash.find(item.get()); it != s.itemHash.end()) {
        ++s.itemCount[it->second.get()];
        return it->second;
    }
    auto saveItem = PoolManager::GetObjective<DataSaveItem>(kPoolSize, kPoolLevel);
    if (!saveItem) return nullptr;
    // Recorded first, so that a child leading back to this object shares this item.
    s.itemHash[item.get()] = saveItem;
    // Must be set before InitTarget: if child B refers back to A, building B raises the count of A
    // to 2, which a later assignment would overwrite.
    s.itemCount[saveItem.get()] = 1;
    saveItem->InitTarget(item);
    return saveItem;
}

void DataSaveItemPool::Recycl(const std::shared_ptr<DataSaveItem>& item) {
    if (!item) return;
    const std::shared_ptr<DataSaveItem> keep = item;
    Items& s = State();
    if (auto count = s.itemCount.find(keep.get()); count != s.itemCount.end()) {
        if (--count->second >= 1) return;
        s.itemCount.erase(count);
        // The target is read before Dispose drops it, as it is the key to the object's entry. The
        // entry is erased only if it still names this item.
        if (const auto& target = keep->target()) {
            auto it = s.itemHash.find(target.get());
            if (it != s.itemHash.end() && it->second == keep) s.itemHash.erase(it);
        }
    }
    // Emptied here as well: a pool that is full or gone lets the item go without emptying it.
    keep->Dispose();
    PoolManager::Recycle(PoolObject(keep));
}

std::shared_ptr<DataSaveItem> DataSaveItemPool::Find(const DataSaveObject* object) {
    const auto it = State().itemHash.find(object);
    return it == State().itemHash.end() ? nullptr : it->second;
}

int DataSaveItemPool::Count(const DataSaveItem* item) {
    const auto it = State().itemCount.find(item);
    return it == State().itemCount.end() ? 0 : it->second;
}

size_t DataSaveItemPool::size() {
    return State().itemHash.size();
}

void DataSaveItemPool::Clear() {
    // Moved out first because disposing an item calls Recycl for its children, which changes the
    // shared maps; the loop runs over its own copy.
    Items taken = std::move(State());
    State() = Items{};
    for (auto& [object, item] : taken.itemHash) item->Dispose();
}
