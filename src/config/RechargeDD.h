#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/JsonSchema.h"
#include "config/MaterialDD.h"

// Kind of a store pack.
enum class RECHARGE_TYPE : int32_t {
    RECHARGE_DIAMOND = 0,
    RECHARGE_COIN = 1,
    RECHARGE_VIP = 2,
    RECHARGE_SVIP = 3
};

// One store pack (recharge.conf).
struct RechargeDD {
    int32_t guid = 0;    // the pack id
    std::string id;      // the store product id
    std::string propid;  // reward items, id:count|id:count
    int32_t order = 0;
    std::string platform;
    std::string name;
    std::string description;
    int32_t diamond = 0;
    int32_t cointype = 0;
    std::string price;  // coins for a coin pack, the shown price text for a money pack
    int32_t type = 0;   // a RECHARGE_TYPE value
    int32_t daynum = 0;
    int32_t rewards = 0;
    int32_t multiple = 0;
    int32_t consumable = 0;
    std::string icon;

    // Not in the file: the pairs of `propid`, parsed while the table is read.
    std::vector<MaterialDD> propList;

    std::string localCurrency() const { return "$"; }
    const std::string& localPrice() const { return price; }

    static const JsonSchema& Schema();
};
