/*
 * Translates server bag records into calls of the caller's `put`, without touching slots itself.
 * ApplyUpdate sends its three lists through ApplyList, which copies each item message it turns
 * into an item, while ApplyRecord lets items point into the record. Both check the slot index
 * before calling `put`.
 */
#include "game/BagUpdateApplier.h"

#include "framework/Debugger.h"
#include "game/PropUtil.h"

namespace {
// The values index kErrors in ApplyList, so both must keep the same order.
enum class ListKind { Add, Change, Remove };

bool InRange(const proto::ItemPosProto& entry, int64_t uuid, int capacity) {
    if (entry.index() >= 0 && entry.index() < capacity) return true;
    Debugger::LogWarningFormat("bag {0}: slot {1} is outside its {2} slots, entry skipped", uuid,
                               entry.index(), capacity);
    return false;
}

// The item object of an entry, or null after a log line when the item id has no row.
std::shared_ptr<PropVO> Make(std::shared_ptr<proto::ItemProto> item, int64_t uuid, int index) {
    // Read before the move below empties `item`, because the log line still needs it.
    const int32_t id = item->id();
    auto prop = PropUtil::Create(std::move(item));
    if (!prop)
        Debugger::LogWarningFormat("bag {0}: no item row for id {1} at slot {2}, entry skipped", uuid, id,
                                   index);
    return prop;
}

void ApplyList(const google::protobuf::RepeatedPtrField<proto::ItemPosProto>& list, ListKind kind,
               int64_t uuid, int capacity, const BagUpdateApplier::Put& put) {
    static constexpr const char* kErrors[] = {"error add", "error change", "error remove"};
    for (const proto::ItemPosProto& entry : list) {
        if (!entry.has_item()) {
            Debugger::LogError(kErrors[static_cast<int>(kind)]);
            continue;
        }
        if (!InRange(entry, uuid, capacity)) continue;
        const int index = entry.index();
        const proto::ItemProto& item = entry.item();
        // A change to id 5 with count 0 empties the slot, with count 3 it fills it. Added entries
        // skip this test, and removed ones always empty the slot.
        const bool fills =
            kind == ListKind::Add || (kind == ListKind::Change && item.id() > 0 && item.count() > 0);
        if (!fills) {
            put(index, nullptr);
            continue;
        }
        auto prop = Make(std::make_shared<proto::ItemProto>(item), uuid, index);
        // An unknown item id leaves the slot's previous content in place.
        if (prop) put(index, std::move(prop));
    }
}
}  // namespace

void BagUpdateApplier::ApplyRecord(const std::shared_ptr<proto::BagProto>& proto, int64_t uuid, int capacity,
                                   const Put& put) {
    if (!proto) return;
    for (int i = 0; i < proto->itemlist_size(); ++i) {
        proto::ItemPosProto* entry = proto->mutable_itemlist(i);
        if (!entry->has_item() || !InRange(*entry, uuid, capacity)) continue;
        // Shares the record's own item object, kept alive by the bag record.
        std::shared_ptr<proto::ItemProto> item(proto, entry->mutable_item());
        // Here a null from Create is passed on, so the slot is emptied.
        put(entry->index(), PropUtil::Create(std::move(item)));
    }
}

void BagUpdateApplier::ApplyUpdate(const proto::BagUpdateProto& proto, int64_t uuid, int capacity,
                                   const Put& put) {
    // The order decides conflicts: a slot both added and removed in one update ends up empty.
    ApplyList(proto.addlist(), ListKind::Add, uuid, capacity, put);
    ApplyList(proto.changelist(), ListKind::Change, uuid, capacity, put);
    ApplyList(proto.removelist(), ListKind::Remove, uuid, capacity, put);
}
