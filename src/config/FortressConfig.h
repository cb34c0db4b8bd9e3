#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/FortressDD.h"

// The bunker series with their floors (fortress.conf).
class FortressConfig : public BaseData<FortressConfig> {
public:
    using Floors = std::vector<std::shared_ptr<FortressSceneDD>>;

    struct JsonData {
        std::vector<std::shared_ptr<FortressDD>> fortresses;
        static const JsonSchema& Schema();
    };

    // The entrance given when a series names none.
    static constexpr int32_t kDefaultEntrance = 107;

    FortressConfig() : BaseData("fortress.conf") {}

    void Initialize(const std::string& jsonData) override;

    // The first floor, over the series in file order, on the field; null when none.
    std::shared_ptr<const FortressSceneDD> GetFortressByMapId(int32_t mapId) const;
    // The open time of the first series with a floor on the field; 0 when none.
    int32_t GetFortressLeftTime(int32_t mapId) const;
    // The floors of the series, or null for a series without a row; valid until the table is read again.
    const Floors* GetBunkerSeriesList(int32_t bunkerSeries) const;
    // The field of the series' first entrance floor; 107, after an error line, when there is none.
    int32_t GetEntranceByBunkerSeriesId(int32_t bunkerSeries) const;
    // The number of open floors; 0 for a series without a row.
    int32_t GetTotalFloorCount(int32_t bunkerSeries) const;
    // Every series in file order.
    std::vector<std::shared_ptr<const FortressDD>> fortresses() const { return m_List; }

private:
    std::shared_ptr<const FortressDD> Find(int32_t bunkerSeries) const;

    std::unordered_map<int32_t, std::shared_ptr<const FortressDD>> m_Dict;
    std::vector<std::shared_ptr<const FortressDD>> m_List;
};
