#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/RechargeDD.h"
#include "config/StringHash.h"

// The store catalogue: packs by id and by platform (recharge.conf).
class RechargeConfig : public BaseData<RechargeConfig> {
public:
    using RechargeList = std::vector<std::shared_ptr<const RechargeDD>>;

    struct JsonData {
        std::vector<std::shared_ptr<RechargeDD>> recharges;
        static const JsonSchema& Schema();
    };

    RechargeConfig() : BaseData("recharge.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the pack id has no row.
    std::shared_ptr<const RechargeDD> GetItem(int32_t guid) const;
    // The platform's packs in file order; empty for a platform without packs.
    RechargeList GetPlatformRechargeList(std::string_view platform) const;
    // The product ids of the platform's packs in file order.
    std::vector<std::string> GetRechargeIds(std::string_view platform) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const RechargeDD>> m_Dict;
    StringMap<RechargeList> m_PlatformDict;
};
