/*
 * Fills the id map from the table's text and answers lookups from it, sharing ownership of the row
 * with the caller.
 */
#include "config/BagConfig.h"

#include "framework/Debugger.h"

const JsonSchema& BagConfig::JsonData::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<JsonData>().Key<&JsonData::back>("back", true).Build();
    return schema;
}

void BagConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_Dict.reserve(data.back.size());
    // std::move is only a cast here, so row->id can still be read; the row is taken inside AddRow,
    // and not when the id is repeated.
    for (auto& row : data.back) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const BagDD> BagConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("backpack.conf not find id " + std::to_string(id));
    return nullptr;
}
