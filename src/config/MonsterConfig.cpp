/*
 * Parses the monster rows and keeps them in a map by id; the map is emptied before filling, so no
 * row of an earlier text stays.
 */
#include "config/MonsterConfig.h"

#include "framework/Debugger.h"

const JsonSchema& MonsterConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::monsters>("monsters", true).Build();
    return schema;
}

void MonsterConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    // Room for all rows up front, so that adding them does not rehash.
    m_Dict.reserve(data.monsters.size());
    for (auto& row : data.monsters) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const MonsterDD> MonsterConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(id));
    return nullptr;
}
