/*
 * Turns the store catalogue's JSON text into rows and answers queries by pack id, platform,
 * product id and kind. Initialize parses each reward string, then files the row under its id and
 * its platform. The sorted lists by kind are built from the platform lists on first request, and
 * the store list from two of those. Initialize clears them all together, which ends any reference
 * to a list handed out earlier.
 */
#include "config/RechargeConfig.h"

#include <algorithm>

#include "config/ConfigTextFormat.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"

const JsonSchema& RechargeConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::recharges>("recharges", true).Build();
    return schema;
}

void RechargeConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_PlatformDict.clear();
    m_TypeDict.clear();
    m_StoreList.reset();
    for (auto& entry : data.recharges) {
        auto propList = ParsePropList(*entry);
        // No value means a reward that is not numeric; an empty list is a valid row without
        // rewards.
        if (!propList) {
            Debugger::LogError(dataName() + ": the row " + std::to_string(entry->guid) +
                               " has a reward that is not an id and a count, the row is skipped");
            continue;
        }
        entry->propList = std::move(*propList);
        // A bad price only warns: the row is kept, and CoinPrice goes on returning nothing for it.
        if (entry->type == static_cast<int32_t>(RECHARGE_TYPE::RECHARGE_COIN) && !CoinPrice(*entry)) {
            Debugger::LogWarning(dataName() + ": the coin pack " + std::to_string(entry->guid) +
                                 " has the price \"" + entry->price + "\", which is not a whole number");
        }
        // From here the row is const, so its reward list has to be set above.
        std::shared_ptr<const RechargeDD> row = std::move(entry);
        // Not moved, because the platform list below still needs the row; a refused row stays out
        // of that list too.
        if (!AddRow(m_Dict, row->guid, row)) continue;
        auto list = m_PlatformDict.find(row->platform);
        if (list == m_PlatformDict.end()) list = m_PlatformDict.try_emplace(row->platform).first;
        list->second.push_back(std::move(row));
    }
}

std::optional<std::vector<MaterialDD>> RechargeConfig::ParsePropList(const RechargeDD& row) {
    std::vector<MaterialDD> pairs;
    if (row.propid.empty()) return pairs;
    for (const std::string_view part : ConfigTextFormat::Split(row.propid, '|')) {
        const auto pieces = ConfigTextFormat::Split(part, ':');
        // A part without a colon costs only itself, while a non-numeric id or count rejects the
        // whole row: "12:5|7" gives one pair, "12:5|x:2" gives no value.
        if (pieces.size() < 2) {
            Debugger::LogError("recharge propid config error : " + std::string(part));
            continue;
        }
        const auto id = ConfigTextFormat::ParseInt(pieces[0]);
        const auto count = ConfigTextFormat::ParseInt(pieces[1]);
        if (!id || !count) return std::nullopt;
        pairs.emplace_back().Init(*id, *count);
    }
    return pairs;
}

std::optional<int32_t> RechargeConfig::CoinPrice(const RechargeDD& row) {
    const auto price = ConfigTextFormat::ParseInt(row.price);
    // Zero passes as a price; "-5" is a whole number but is turned down.
    if (!price || *price < 0) return std::nullopt;
    return price;
}

// The store platform, as SDKManager::getPlatform answers it whatever the social adapter.
std::string RechargeConfig::CurrentPlatform() {
    return GameConst::payPlatform();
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

const RechargeConfig::RechargeList& RechargeConfig::GetCurrentPlatformRechargeList(RECHARGE_TYPE type) {
    if (const auto it = m_TypeDict.find(type); it != m_TypeDict.end()) return it->second;
    RechargeList list;
    for (const auto& row : GetPlatformRechargeList(CurrentPlatform()))
        if (row->type == static_cast<int32_t>(type)) list.push_back(row);
    const bool byOrder = type == RECHARGE_TYPE::RECHARGE_DIAMOND;
    // Money packs compare by `order`, all other kinds by `daynum`. The sort is stable, so ties
    // keep file order: day counts 30, 7, 7 become 7, 7, 30 with the two sevens as they stood.
    std::stable_sort(list.begin(), list.end(), [byOrder](const auto& a, const auto& b) {
        return byOrder ? a->order < b->order : a->daynum < b->daynum;
    });
    // Adding other kinds to a std::map leaves this reference valid, so it can be held until the
    // next Initialize.
    return m_TypeDict.emplace(type, std::move(list)).first->second;
}

RechargeConfig::RechargeList RechargeConfig::GetCurrentPlatformRechargeList(std::string_view id) const {
    RechargeList list;
    for (const auto& row : GetPlatformRechargeList(CurrentPlatform()))
        if (row->id == id) list.push_back(row);
    return list;
}

std::vector<std::string> RechargeConfig::GetRechargeIds(std::string_view platform) const {
    std::vector<std::string> ids;
    for (const auto& row : GetPlatformRechargeList(platform)) ids.push_back(row->id);
    return ids;
}

const RechargeConfig::RechargeList& RechargeConfig::GetStoreRechargeList() {
    if (m_StoreList) return *m_StoreList;
    // A copy, since coin packs are appended to it and the kept list must stay money packs only.
    RechargeList list = GetCurrentPlatformRechargeList(RECHARGE_TYPE::RECHARGE_DIAMOND);
    const RechargeList& coins = GetCurrentPlatformRechargeList(RECHARGE_TYPE::RECHARGE_COIN);
    list.insert(list.end(), coins.begin(), coins.end());
    return m_StoreList.emplace(std::move(list));
}

bool RechargeConfig::IsStoreCoinIndex(int index) {
    // The money packs come first, so their count is the first coin index: with 3 of them, 0 to 2
    // are money and 3 starts the coins.
    return index >= static_cast<int>(GetCurrentPlatformRechargeList(RECHARGE_TYPE::RECHARGE_DIAMOND).size());
}
