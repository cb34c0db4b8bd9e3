#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// One bunker mechanism: elevator door, locked door or lockable box (gear.conf).
struct GearDD {
    int32_t id = 0;
    int32_t gearType = 0;         // 1 elevator door, 2 locked door, 3 lockable box
    std::string requireditem;     // id,count|id,count; empty when the lock needs nothing
    std::string connectedRoomId;  // dark-room field ids, id|id
    int32_t state = 0;
    int32_t volumn = 0;
    std::string model;
    std::string name;
    int32_t isalwaysopen = 0;
    int32_t forwardOpenable = 0;
    int32_t backwardOpoenable = 0;
    std::string titlename;
    std::string passname;
    std::string failname;
    std::string cangofloor;

    // The items of `requireditem`; malformed entries are logged and skipped.
    std::vector<MaterialDD> GetRequiredItems() const;

    static const JsonSchema& Schema();
};
