/*
 * Fills the item table from JSON text and serves definitions from it by id.
 */
#include "config/PropConfig.h"

#include "framework/Debugger.h"

const JsonSchema& PropConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::props>("props", true).Build();
    return schema;
}

void PropConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    // Reserving for the row count avoids rehashing while the rows go in.
    m_Dict.reserve(data.props.size());
    for (auto& row : data.props) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const PropDD> PropConfig::GetItem(int32_t id) const {
    // The returned pointer shares ownership, so a definition in use outlives a reload.
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("prop.conf not find id:" + std::to_string(id));
    return nullptr;
}
