/*
 * Loads stations from JSON text, parses the material lists of their recipes and keeps the finished
 * rows by id for lookup.
 */
#include "config/ProduceConfig.h"

#include <algorithm>

#include "framework/Debugger.h"

const JsonSchema& ProduceConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::producers>("producers", true).Build();
    return schema;
}

void ProduceConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_Dict.reserve(data.producers.size());
    for (auto& row : data.producers) {
        for (RecipesDD& recipe : row->recipes) {
            recipe.ParseLists();
            // Counted after parsing, since the size comes from the parsed list: recipes with 2 and
            // 4 inputs give 4, and a station without recipes keeps 0.
            row->materialMax = std::max(row->materialMax, static_cast<int32_t>(recipe.inputList.size()));
        }
        // Stored last, because the map holds the row as const.
        AddRow(m_Dict, row->id, std::move(row));
    }
}

std::shared_ptr<const ProduceDD> ProduceConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("produce.conf not find id " + std::to_string(id));
    return nullptr;
}
