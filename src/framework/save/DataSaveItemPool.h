#pragma once

#include <cstddef>
#include <memory>

class DataSaveItem;
class DataSaveObject;

// One item per save object, shared by every parent that holds the object and counted by them. Items come
// from the plain object pool and go back to it when the last holder lets go.
class DataSaveItemPool {
public:
    DataSaveItemPool() = delete;

    static constexpr int kPoolSize = 9999;
    static constexpr unsigned kPoolLevel = 2;

    // The object's item with one more holder; a new item for an object seen the first time. Null for null.
    static std::shared_ptr<DataSaveItem> GetSaveItem(const std::shared_ptr<DataSaveObject>& item);
    // One holder less; the last one sends the item back to the pool, which empties it.
    static void Recycl(const std::shared_ptr<DataSaveItem>& item);

    // The item of an object and its number of holders (none and 0 when it has no item).
    static std::shared_ptr<DataSaveItem> Find(const DataSaveObject* object);
    static int Count(const DataSaveItem* item);
    static size_t size();
    // Empties every item and forgets them all, also items that hold each other through back references.
    static void Clear();
};
