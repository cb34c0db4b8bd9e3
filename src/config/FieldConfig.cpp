/*
 * Loads the field rows into a map by id, a list in file order and a home field, which share the
 * same row objects.
 */
#include "config/FieldConfig.h"

#include "framework/Debugger.h"

const JsonSchema& FieldConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::fields>("fields", true).Build();
    return schema;
}

void FieldConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_List.clear();
    m_HomeField.reset();
    for (auto& entry : data.fields) {
        std::shared_ptr<const FieldDD> row = std::move(entry);
        // A row that AddRow turns down is left out of the list and cannot become home either.
        if (!AddRow(m_Dict, row->id, row)) continue;
        if (row->isHome) m_HomeField = row;
        m_List.push_back(std::move(row));
    }
}

std::shared_ptr<const FieldDD> FieldConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("field.conf not find id:" + std::to_string(id));
    return nullptr;
}
