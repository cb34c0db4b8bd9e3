/*
 * Builds two maps from one file, the animation sets and the equipment rows, and links the rows to
 * their sets while reading, so one lookup returns both.
 */
#include "config/EquipConfig.h"

#include "framework/Debugger.h"

const JsonSchema& EquipConfig::JsonData::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<JsonData>()
                                         .Key<&JsonData::equips>("equips", true)
                                         .Key<&JsonData::animations>("animations", true)
                                         .Build();
    return schema;
}

void EquipConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_AnimationDict.clear();
    // Filled first because the equipment rows below look their sets up here.
    for (auto& row : data.animations) AddRow(m_AnimationDict, row->id, std::move(row));
    m_Dict.clear();
    m_Dict.reserve(data.equips.size());
    for (auto& row : data.equips) {
        const auto animation = m_AnimationDict.find(row->animation);
        // Linked before the row is stored as const. An animation id with no row gives null and
        // logs nothing; equipment with the same animation id shares one set.
        row->animationDD = animation != m_AnimationDict.end() ? animation->second : nullptr;
        AddRow(m_Dict, row->id, std::move(row));
    }
}

std::shared_ptr<const EquipDD> EquipConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(id));
    return nullptr;
}
