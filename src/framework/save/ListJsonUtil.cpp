/*
 * Converts between nlohmann JSON values and the save-data value tree. Convert and ToJsonAt walk
 * the two structures recursively, one in each direction, and count the depth of containers against
 * kMaxDepth. They treat excess depth differently: Convert puts null in its place and sets a flag,
 * while ToJsonAt gives up with an error. Parse does not pass through Convert but leaves the text
 * to SaveJsonReader. ToJson builds the JSON value first and dumps it only when that succeeded.
 */
#include "framework/save/ListJsonUtil.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Utf8.h"
#include "framework/Debugger.h"
#include "framework/save/SaveJsonReader.h"

namespace {

using nlohmann::json;

SaveValue Convert(const json& value, int depth, bool& cut) {
    switch (value.type()) {
        case json::value_t::object: {
            // The root is at depth 0, so 256 containers may be nested and the next one inside
            // becomes null; a plain value at that depth is still kept. The flag is only ever set,
            // so one cut anywhere reaches the caller.
            if (depth >= ListJsonUtil::kMaxDepth) return (cut = true), SaveValue();
            SaveValue::Table table;
            for (const auto& [key, item] : value.items()) table[key] = Convert(item, depth + 1, cut);
            return table;
        }
        case json::value_t::array: {
            if (depth >= ListJsonUtil::kMaxDepth) return (cut = true), SaveValue();
            SaveValue::List list;
            list.reserve(value.size());
            for (const auto& item : value) list.push_back(Convert(item, depth + 1, cut));
            return list;
        }
        case json::value_t::string:
            return value.get_ref<const std::string&>();
        case json::value_t::number_integer:
            return ListJsonUtil::Integer(value.get<int64_t>());
        case json::value_t::number_unsigned:
            // The nlohmann parser stores non-negative integers as unsigned, so an ordinary 5
            // arrives here and is narrowed from there.
            return ListJsonUtil::Unsigned(value.get<uint64_t>());
        case json::value_t::number_float:
            return value.get<double>();
        case json::value_t::boolean:
            return value.get<bool>();
        default:
            return SaveValue();
    }
}

// On failure out may be partly filled and error says why; the caller must then discard out.
bool ToJsonAt(const SaveValue& value, int depth, json& out, std::string& error) {
    switch (value.kind()) {
        case SaveValue::Kind::Null:
            out = nullptr;
            return true;
        case SaveValue::Kind::Table: {
            if (depth >= ListJsonUtil::kMaxDepth) return (error = ListJsonUtil::DeeperThan()), false;
            out = json::object();
            for (const auto& [key, item] : *value.table()) {
                // Checked before the key is used, because dump throws on text that is not UTF-8,
                // and this code reports errors by return value.
                if (!engine::Utf8::IsValid(key)) return (error = "a key is not UTF-8"), false;
                if (!ToJsonAt(item, depth + 1, out[key], error)) return false;
            }
            return true;
        }
        case SaveValue::Kind::List: {
            if (depth >= ListJsonUtil::kMaxDepth) return (error = ListJsonUtil::DeeperThan()), false;
            out = json::array();
            for (const auto& item : *value.list()) {
                // A null is added first so that the item can be built in place; the reference from
                // back stays valid because the recursion does not touch this array.
                out.push_back(nullptr);
                if (!ToJsonAt(item, depth + 1, out.back(), error)) return false;
            }
            return true;
        }
        case SaveValue::Kind::Text:
            if (!engine::Utf8::IsValid(*value.text())) return (error = "a text is not UTF-8"), false;
            out = *value.text();
            return true;
        case SaveValue::Kind::Int:
        case SaveValue::Kind::Long:
            // Both integer kinds are read through the same accessor, so the JSON does not record
            // which one it was; Integer picks the width again from the number.
            out = *value.integer();
            return true;
        case SaveValue::Kind::Double: {
            const double d = *value.number();
            // JSON has no form for infinity or NaN, and dump would write null for them, losing the
            // value silently.
            if (!std::isfinite(d)) return (error = "a number is not finite"), false;
            out = d;
            return true;
        }
        case SaveValue::Kind::Bool:
            out = *value.boolean();
            return true;
    }
    return true;
}

}  // namespace

SaveValue ListJsonUtil::Integer(int64_t value) {
    // 2147483647 is kept in 32 bits, while 2147483648 becomes a 64-bit value.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(value);
    return value;
}

SaveValue ListJsonUtil::Unsigned(uint64_t value) {
    // The comparison is made in unsigned form so that the cast below cannot overflow.
    // 9223372036854775808 is one past the limit and becomes a double, which may round numbers of
    // that size.
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Integer(static_cast<int64_t>(value));
    return static_cast<double>(value);
}

std::string ListJsonUtil::DeeperThan() {
    return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

SaveValue ListJsonUtil::JsonDataTo(const json& value) {
    bool cut = false;
    SaveValue result = Convert(value, 0, cut);
    // One warning covers the whole value, however many branches were cut.
    if (cut)
        Debugger::LogWarning("ListJsonUtil: JSON " + ListJsonUtil::DeeperThan() +
                             "; the deeper levels are null");
    return result;
}

SaveResult<SaveValue> ListJsonUtil::Parse(std::string_view text) {
    return SaveJsonReader().Read(text);
}

SaveResult<json> ListJsonUtil::ToJsonData(const SaveValue& value) {
    json out;
    std::string error;
    // The half-built JSON value is dropped here, so a caller gets a complete value or an error.
    if (!ToJsonAt(value, 0, out, error)) return SaveError{std::move(error)};
    return out;
}

SaveResult<std::string> ListJsonUtil::ToJson(const SaveValue& value) {
    auto data = ToJsonData(value);
    if (!data) return SaveError{data.error()};
    return data.value().dump();
}
