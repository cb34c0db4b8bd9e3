#include "config/RechargeConfig.h"

#include "config/ConfigTextFormat.h"
#include "framework/Debugger.h"

const JsonSchema& RechargeConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::recharges>("recharges", true).Build();
    return schema;
}

void RechargeConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_PlatformDict.clear();
    for (auto& entry : data.recharges) {
        if (!entry->propid.empty()) {
            entry->propList =
                ConfigTextFormat::ParseMaterials(entry->propid, ':', "recharge propid config error : ");
        }
        std::shared_ptr<const RechargeDD> row = std::move(entry);
        if (!AddRow(m_Dict, row->guid, row)) continue;
        auto list = m_PlatformDict.find(row->platform);
        if (list == m_PlatformDict.end()) list = m_PlatformDict.try_emplace(row->platform).first;
        list->second.push_back(std::move(row));
    }
}

std::shared_ptr<const RechargeDD> RechargeConfig::GetItem(int32_t guid) const {
    if (const auto it = m_Dict.find(guid); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(guid));
    return nullptr;
}

RechargeConfig::RechargeList RechargeConfig::GetPlatformRechargeList(std::string_view platform) const {
    const auto it = m_PlatformDict.find(platform);
    return it != m_PlatformDict.end() ? it->second : RechargeList{};
}

std::vector<std::string> RechargeConfig::GetRechargeIds(std::string_view platform) const {
    std::vector<std::string> ids;
    for (const auto& row : GetPlatformRechargeList(platform)) ids.push_back(row->id);
    return ids;
}
