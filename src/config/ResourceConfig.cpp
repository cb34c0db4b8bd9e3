/*
 * Builds the id lookup for scene resources from JSON text.
 */
#include "config/ResourceConfig.h"

const JsonSchema& ResourceConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::resources>("resources", true).Build();
    return schema;
}

void ResourceConfig::Initialize(const std::string& jsonData) {
    // The parsed rows are local to this call; those put in the map become read-only through its
    // const pointers.
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_Dict.reserve(data.resources.size());
    for (auto& row : data.resources) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const ResourceDD> ResourceConfig::GetItem(int32_t id) const {
    const auto it = m_Dict.find(id);
    return it != m_Dict.end() ? it->second : nullptr;
}
