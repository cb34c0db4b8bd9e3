/*
 * Rebuilds an id-to-row map from the feed table's JSON and answers lookups from it.
 */
#include "config/FeedConfig.h"

#include "framework/Debugger.h"

const JsonSchema& FeedConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::feeds>("feeds", true).Build();
    return schema;
}

void FeedConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    // Dropping the old rows first lets a repeated load replace them instead of mixing with them.
    m_Dict.clear();
    m_Dict.reserve(data.feeds.size());
    for (auto& row : data.feeds) AddRow(m_Dict, row->id, std::move(row));
}

std::shared_ptr<const FeedDD> FeedConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(id));
    return nullptr;
}
