/*
 * Parses the table's text into records, then moves them into the map that lookups by name read.
 */
#include "config/AnimationKeysConfig.h"

const JsonSchema& AnimationKeysConfig::JsonData::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<JsonData>().Key<&JsonData::keys>("keys", true).Build();
    return schema;
}

void AnimationKeysConfig::Initialize(const std::string& jsonData) {
    // Parsed before the map is cleared, so an exception here leaves the earlier rows in place.
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    for (auto& row : data.keys) {
        const std::string name = row->name;
        m_Dict.try_emplace(name, std::move(row));  // a repeated name keeps the first row
    }
}

std::shared_ptr<const AnimationKeysDD> AnimationKeysConfig::GetKeys(std::string_view name) const {
    const auto it = m_Dict.find(name);
    return it != m_Dict.end() ? it->second : nullptr;
}
