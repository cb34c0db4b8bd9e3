/*
 * Loads the structures from JSON text into three views of the same shared rows: all by id, base
 * pieces in file order, and furniture by the item that places it. Initialize rebuilds the three
 * together, using the row's type to choose what it joins besides the id map, and the lookups then
 * read them.
 */
#include "config/StructureConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "framework/Debugger.h"

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

template <std::size_t N>
bool IsOneOf(std::string_view type, const std::array<std::string_view, N>& names) {
    // Only `type` is lowered, so the names passed in must be lower case: "Base Wall" matches "base
    // wall", "base walls" does not.
    const std::string lower = Lower(type);
    return std::find(names.begin(), names.end(), lower) != names.end();
}

}  // namespace

const JsonSchema& StructureConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::structures>("structures", true).Build();
    return schema;
}

bool StructureConfig::IsBaseType(std::string_view type) {
    static constexpr std::array<std::string_view, 4> names{"base floor", "base wall", "base door",
                                                           "base window"};
    return IsOneOf(type, names);
}

bool StructureConfig::IsFurnitureType(std::string_view type) {
    static constexpr std::array<std::string_view, 5> names{"furniture", "box", "produce", "drawing",
                                                           "special"};
    return IsOneOf(type, names);
}

void StructureConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_BaseBuildings.clear();
    m_FurnitureDict.clear();
    m_Dict.reserve(data.structures.size());
    for (auto& entry : data.structures) {
        std::shared_ptr<const StructureDD> row = std::move(entry);
        // A row refused here enters neither of the other views.
        if (!AddRow(m_Dict, row->id, row)) continue;
        if (IsBaseType(row->type)) {
            m_BaseBuildings.push_back(row);
        } else if (IsFurnitureType(row->type) && row->materials && !row->materials->empty()) {
            // The first material serves as the key, so material order in the data matters;
            // furniture without materials is found by id alone.
            const int32_t propId = row->materials->front().id;
            // The first row wins: if structures 20 and 21 both start with item 501, the item leads
            // to 20, and 21 is still reachable through GetItem.
            if (!m_FurnitureDict.try_emplace(propId, row).second) {
                Debugger::LogError(dataName() + ": the furniture " + std::to_string(row->id) +
                                   " is placed by item " + std::to_string(propId) +
                                   " like an earlier one, it is skipped");
            }
        }
    }
}

std::shared_ptr<const StructureDD> StructureConfig::GetItem(int32_t id) const {
    if (const auto it = m_Dict.find(id); it != m_Dict.end()) return it->second;
    Debugger::LogError("not find id:" + std::to_string(id));
    return nullptr;
}

std::shared_ptr<const StructureDD> StructureConfig::GetFurnitureByPropId(int32_t propId) const {
    if (const auto it = m_FurnitureDict.find(propId); it != m_FurnitureDict.end()) return it->second;
    Debugger::LogError("not find structure with prop id:" + std::to_string(propId));
    return nullptr;
}
