#pragma once

#include <cstdint>
#include <memory>

#include "net/proto/Data.pb.h"

// A stack the gear-lock panel set aside: its bag and slot, its record (whose count was lowered) and the count
// it had before.
struct BagItemInfo {
    int64_t uuid = 0;
    int index = 0;
    std::shared_ptr<proto::ItemProto> proto;
    int originalCount = 0;
};
