/*
 * Keeps the bunker series by id and in file order, and answers questions about their floors.
 * Lookups by series id go through Find, while lookups by map id scan the floors of the series in
 * file order, since floors have no index of their own.
 */
#include "config/FortressConfig.h"

#include "framework/Debugger.h"

const JsonSchema& FortressConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::fortresses>("fortresses", true).Build();
    return schema;
}

void FortressConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_List.clear();
    for (auto& entry : data.fortresses) {
        std::shared_ptr<const FortressDD> row = std::move(entry);
        if (AddRow(m_Dict, row->id, row)) m_List.push_back(std::move(row));
    }
}

// Stays silent on a missing id; the callers choose their own fallback.
std::shared_ptr<const FortressDD> FortressConfig::Find(int32_t bunkerSeries) const {
    const auto it = m_Dict.find(bunkerSeries);
    return it != m_Dict.end() ? it->second : nullptr;
}

std::shared_ptr<const FortressSceneDD> FortressConfig::GetFortressByMapId(int32_t mapId) const {
    for (const auto& series : m_List) {
        for (const auto& floor : series->fortressscene) {
            if (floor->fieldId == mapId) return floor;
        }
    }
    return nullptr;
}

int32_t FortressConfig::GetFortressLeftTime(int32_t mapId) const {
    for (const auto& series : m_List) {
        for (const auto& floor : series->fortressscene) {
            // The time belongs to the series, so its floors share it. A result of 0 can also be a
            // matching series whose lefttime is 0.
            if (floor->fieldId == mapId) return series->lefttime;
        }
    }
    return 0;
}

const FortressConfig::Floors* FortressConfig::GetBunkerSeriesList(int32_t bunkerSeries) const {
    const auto series = Find(bunkerSeries);
    // The pointer outlives the local shared_ptr because m_Dict still holds the row; Initialize
    // clears that hold.
    return series ? &series->fortressscene : nullptr;
}

int32_t FortressConfig::GetEntranceByBunkerSeriesId(int32_t bunkerSeries) const {
    if (const auto series = Find(bunkerSeries)) {
        for (const auto& floor : series->fortressscene) {
            if (floor->isEntrance == 1) return floor->fieldId;
        }
    }
    // Reached both when the series has no row and when none of its floors has isEntrance equal to
    // 1.
    Debugger::LogError("配表没配入口id！！！");
    return kDefaultEntrance;
}

int32_t FortressConfig::GetTotalFloorCount(int32_t bunkerSeries) const {
    const auto series = Find(bunkerSeries);
    if (!series) return 0;
    int32_t count = 0;
    // Only the exact value 1 counts as open: floors with 1, 0 and 1 give 2.
    for (const auto& floor : series->fortressscene) count += floor->isOpen == 1 ? 1 : 0;
    return count;
}
