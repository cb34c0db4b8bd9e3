#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/StructureDD.h"

// Building parts and furniture by id, the base pieces in file order, and the furniture by the item
// that places it (structure.conf).
class StructureConfig : public BaseData<StructureConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<StructureDD>> structures;
        static const JsonSchema& Schema();
    };

    StructureConfig() : BaseData("structure.conf") {}

    void Initialize(const std::string& jsonData) override;
    // Null, after an error line, when the id has no row.
    std::shared_ptr<const StructureDD> GetItem(int32_t id) const;
    // The furniture whose first material is the item; null, after an error line, when there is none.
    std::shared_ptr<const StructureDD> GetFurnitureByPropId(int32_t propId) const;
    const std::vector<std::shared_ptr<const StructureDD>>& baseBuildings() const { return m_BaseBuildings; }

    // "base floor", "base wall", "base door", "base window", in any letter case.
    static bool IsBaseType(std::string_view type);
    // "furniture", "box", "produce", "drawing", "special", in any letter case.
    static bool IsFurnitureType(std::string_view type);

private:
    std::unordered_map<int32_t, std::shared_ptr<const StructureDD>> m_Dict;
    std::vector<std::shared_ptr<const StructureDD>> m_BaseBuildings;
    std::unordered_map<int32_t, std::shared_ptr<const StructureDD>> m_FurnitureDict;
};
