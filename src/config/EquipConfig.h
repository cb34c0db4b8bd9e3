#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "config/AnimationDD.h"
#include "config/BaseData.h"
#include "config/EquipDD.h"

// Equipment values and the animation sets of main weapons and tools (equip.conf).
class EquipConfig : public BaseData<EquipConfig> {
public:
    struct JsonData {
        std::vector<std::shared_ptr<EquipDD>> equips;
        std::vector<std::shared_ptr<AnimationDD>> animations;
        static const JsonSchema& Schema();
    };

    EquipConfig() : BaseData("equip.conf") {}

    void Initialize(const std::string& jsonData) override;
    // The row with its animation set; null, after an error line, when the id has no row.
    std::shared_ptr<const EquipDD> GetItem(int32_t id) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const EquipDD>> m_Dict;
    std::unordered_map<int32_t, std::shared_ptr<const AnimationDD>> m_AnimationDict;
};
