/*
 * Reads the level table from JSON text and answers lookups by level number.
 */
#include "config/PlayerExpConfig.h"

#include "framework/Debugger.h"

const JsonSchema& PlayerExpConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::levels>("levels", true).Build();
    return schema;
}

void PlayerExpConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    // A reload replaces the whole table; rows already handed out live on through their shared
    // pointers.
    m_Dict.clear();
    for (auto& row : data.levels) AddRow(m_Dict, row->level, std::move(row));
}

std::shared_ptr<const PlayerExpDD> PlayerExpConfig::GetItem(int32_t level) const {
    if (const auto it = m_Dict.find(level); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find level:" + std::to_string(level));
    return nullptr;
}
