/*
 * Reads the blueprint rows into a map by id and two id lists, filled in one pass so that they
 * agree on which rows were accepted.
 */
#include "config/BluePrintsConfig.h"

#include "framework/Debugger.h"

const JsonSchema& BluePrintsConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::blueprint>("blueprint", true).Build();
    return schema;
}

void BluePrintsConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_Keys.clear();
    m_Defaults.clear();
    m_Dict.reserve(data.blueprint.size());
    for (auto& row : data.blueprint) {
        // Both values are read first because AddRow takes the row and leaves the pointer empty.
        const int32_t id = row->id;
        const bool isDefault = row->learnPoint == 0;
        // A repeated id reaches neither list: rows 5, 7, 5 give the keys 5, 7.
        if (!AddRow(m_Dict, id, std::move(row))) continue;
        m_Keys.push_back(id);
        if (isDefault) m_Defaults.push_back(id);
    }
}

std::shared_ptr<const BluePrintsDD> BluePrintsConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(id));
    return nullptr;
}
