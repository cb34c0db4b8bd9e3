#include "localserver/FieldTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace localserver {

namespace {

bool Flag(const nlohmann::json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_number_integer() && it->get<int64_t>() != 0;
}

std::optional<float> Number(std::string_view text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

FieldTable FieldTable::Read(std::string_view text, std::vector<std::string>* errors) {
    auto complain = [errors](std::string line) {
        if (errors) errors->push_back(std::move(line));
    };
    FieldTable table;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto rows = root.is_object() ? root.find("fields") : root.end();
    if (!root.is_object() || rows == root.end() || !rows->is_array()) {
        complain("the field table has no \"fields\" list");
        return table;
    }
    for (const nlohmann::json& row : *rows) {
        const auto id = row.is_object() ? row.find("id") : row.end();
        if (!row.is_object() || id == row.end() || !id->is_number_integer() ||
            id->get<int64_t>() < std::numeric_limits<int>::min() ||
            id->get<int64_t>() > std::numeric_limits<int>::max()) {
            complain("a field row without a whole id was dropped");
            continue;
        }
        Field field;
        field.id = static_cast<int>(id->get<int64_t>());
        field.isHome = Flag(row, "isHome");
        field.inWorld = Flag(row, "inWorld");
        field.isOpen = Flag(row, "isOpen");
        const auto position = row.find("position");
        if (position != row.end() && position->is_string()) {
            const std::string& value = position->get_ref<const std::string&>();
            const size_t first = value.find('|');
            const size_t second = first == std::string::npos ? first : value.find('|', first + 1);
            if (second != std::string::npos && value.find('|', second + 1) == std::string::npos) {
                const std::string_view all(value);
                const auto x = Number(all.substr(0, first));
                const auto y = Number(all.substr(first + 1, second - first - 1));
                const auto z = Number(all.substr(second + 1));
                if (x && y && z) {
                    field.x = x;
                    field.z = z;
                }
            }
            if (!field.x && !value.empty())
                complain("field " + std::to_string(field.id) + " has no usable position");
        }
        if (!table.fields_.emplace(field.id, field).second)
            complain("field " + std::to_string(field.id) + " appears twice; the first row stands");
    }
    return table;
}

const FieldTable::Field* FieldTable::Find(int id) const {
    const auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : &it->second;
}

const FieldTable::Field* FieldTable::home() const {
    for (const auto& [id, field] : fields_) {
        if (field.isHome) return &field;
    }
    return nullptr;
}

std::optional<float> FieldTable::Distance(const Field& from, const Field& to) {
    if (!from.x || !from.z || !to.x || !to.z) return std::nullopt;
    const float dx = *from.x - *to.x;
    const float dz = *from.z - *to.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace localserver
