#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/GearDD.h"

// The bunker mechanisms by id (gear.conf).
class GearConfig : public BaseData<GearConfig> {
public:
    using GearDict = std::unordered_map<int32_t, std::shared_ptr<const GearDD>>;

    struct JsonData {
        std::vector<std::shared_ptr<GearDD>> gears;
        static const JsonSchema& Schema();
    };

    GearConfig() : BaseData("gear.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const GearDD> GetGear(int32_t gearId) const;
    const GearDict& GetGearDict() const { return m_Dict; }
    const std::vector<std::shared_ptr<const GearDD>>& getGearList() const { return m_List; }
    // The dark rooms the gear lights; none when the gear has no row or names no room. A text that
    // is not a list of ids is logged and gives none.
    std::optional<std::vector<int32_t>> GetDarkRoomList(int32_t id) const;

private:
    GearDict m_Dict;
    std::vector<std::shared_ptr<const GearDD>> m_List;
};
