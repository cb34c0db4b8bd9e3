/*
 * Loads the player rows from JSON text into a map by id and looks them up there.
 */
#include "config/PlayerConfig.h"

const JsonSchema& PlayerConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::players>("players", true).Build();
    return schema;
}

void PlayerConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    // Cleared only after parsing, so an exception from there leaves the old rows in place.
    m_Dict.clear();
    for (auto& row : data.players) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const PlayerDD> PlayerConfig::GetItem(int32_t id) const {
    const auto it = m_Dict.find(id);
    return it != m_Dict.end() ? it->second : nullptr;
}
