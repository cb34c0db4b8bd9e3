#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "net/proto/Data.pb.h"

class PropVO;

// Walks the server's bag records for a bag of `capacity` slots and hands each applicable entry to `put`
// (a null item empties the slot). Bad entries are logged and skipped; the rest of the record still applies.
class BagUpdateApplier {
public:
    using Put = std::function<void(int index, std::shared_ptr<PropVO> item)>;

    BagUpdateApplier() = delete;

    // A whole bag record: each listed slot receives its item, sharing the record's item object.
    static void ApplyRecord(const std::shared_ptr<proto::BagProto>& proto, int64_t uuid, int capacity,
                            const Put& put);
    // The add, change and remove lists, in that order.
    static void ApplyUpdate(const proto::BagUpdateProto& proto, int64_t uuid, int capacity, const Put& put);
};
