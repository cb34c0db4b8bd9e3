/*
 * Holds the gear rows by id and in file order, and parses a gear's connected rooms on request.
 */
#include "config/GearConfig.h"

#include "config/ConfigTextFormat.h"
#include "framework/Debugger.h"

const JsonSchema& GearConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::gears>("gears", true).Build();
    return schema;
}

void GearConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    m_List.clear();
    for (auto& entry : data.gears) {
        std::shared_ptr<const GearDD> row = std::move(entry);
        // The list takes just the rows that the map accepted, so both describe the same gears.
        if (AddRow(m_Dict, row->id, row)) m_List.push_back(std::move(row));
    }
}

std::shared_ptr<const GearDD> GearConfig::GetGear(int32_t gearId) const {
    if (const auto it = m_Dict.find(gearId); it != m_Dict.end()) return it->second;
    Debugger::LogError("gear.conf not find id " + std::to_string(gearId));
    return nullptr;
}

std::optional<std::vector<int32_t>> GearConfig::GetDarkRoomList(int32_t id) const {
    const auto it = m_Dict.find(id);
    // A gear without a row and a gear without rooms give the same empty result, with no error
    // line.
    if (it == m_Dict.end() || it->second->connectedRoomId.empty()) return std::nullopt;
    auto rooms = ConfigTextFormat::ParseIntList(it->second->connectedRoomId);
    if (!rooms) {
        Debugger::LogError(dataName() + ": gear " + std::to_string(id) +
                           " connectedRoomId is not a list of ids: " + it->second->connectedRoomId);
    }
    // The parsed list is not kept, so a malformed text is logged again on each call.
    return rooms;
}
