#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Typed reads of one member of a parsed JSON object from outside: a missing (or null) member leaves the field
// as it is and counts as read; a member of another type, or a number that does not fit, is not read.
class JsonMembers {
public:
    JsonMembers() = delete;

    static bool Read(const nlohmann::json& object, const char* name, std::string& field) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        field = it->get_ref<const std::string&>();
        return true;
    }

    static bool Read(const nlohmann::json& object, const char* name, int64_t& field) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (it->is_number_unsigned()) {
            if (it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        } else if (!it->is_number_integer()) {
            return false;
        }
        field = it->get<int64_t>();
        return true;
    }

    // A JSON integer that fits in 32 bits.
    static std::optional<int32_t> Int32(const nlohmann::json& value) {
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        } else if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                   value.get<int64_t>() > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int32_t>(value.get<int64_t>());
    }

    static bool Read(const nlohmann::json& object, const char* name, bool& field) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_boolean()) return false;
        field = it->get<bool>();
        return true;
    }
};
