#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/RechargeDD.h"
#include "config/StringHash.h"

// The store catalogue: packs by id and by platform (recharge.conf), and the store list of the current
// platform: its money packs sorted by order, then its coin packs sorted by day count.
class RechargeConfig : public BaseData<RechargeConfig> {
public:
    using RechargeList = std::vector<std::shared_ptr<const RechargeDD>>;

    struct JsonData {
        std::vector<std::shared_ptr<RechargeDD>> recharges;
        static const JsonSchema& Schema();
    };

    RechargeConfig() : BaseData("recharge.conf") {}

    // Replaces every row and forgets the lists built from the previous ones.
    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the pack id has no row.
    std::shared_ptr<const RechargeDD> GetItem(int32_t guid) const;
    // The platform's packs in file order; empty for a platform without packs.
    RechargeList GetPlatformRechargeList(std::string_view platform) const;
    // The current platform's packs of one kind, sorted; built on first request and kept.
    const RechargeList& GetCurrentPlatformRechargeList(RECHARGE_TYPE type);
    // The current platform's packs with that store product id, in file order.
    RechargeList GetCurrentPlatformRechargeList(std::string_view id) const;
    // The product ids of the platform's packs in file order.
    std::vector<std::string> GetRechargeIds(std::string_view platform) const;
    // The money packs, then the coin packs; built on first request and kept.
    const RechargeList& GetStoreRechargeList();
    // Whether the store-list entry at `index` is a coin pack.
    bool IsStoreCoinIndex(int index);

    // The coins a coin pack costs: its price when that is a whole number, else nothing.
    static std::optional<int32_t> CoinPrice(const RechargeDD& row);

private:
    // The reward pairs of a row; nothing when a well-formed pair holds something other than numbers.
    static std::optional<std::vector<MaterialDD>> ParsePropList(const RechargeDD& row);
    static std::string CurrentPlatform();

    std::unordered_map<int32_t, std::shared_ptr<const RechargeDD>> m_Dict;
    StringMap<RechargeList> m_PlatformDict;
    std::map<RECHARGE_TYPE, RechargeList> m_TypeDict;
    std::optional<RechargeList> m_StoreList;
};
