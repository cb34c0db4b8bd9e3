#include "framework/save/ListJsonUtil.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "framework/Debugger.h"
#include "framework/save/Utf8.h"

namespace {

using nlohmann::json;

SaveValue Integer(int64_t value) {
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(value);
    return value;
}

SaveValue Unsigned(uint64_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Integer(static_cast<int64_t>(value));
    return static_cast<double>(value);
}

std::string DeeperThan() {
    return "nested deeper than " + std::to_string(ListJsonUtil::kMaxDepth) + " levels";
}

SaveValue Convert(const json& value, int depth, bool& cut) {
    switch (value.type()) {
        case json::value_t::object: {
            if (depth >= ListJsonUtil::kMaxDepth) return (cut = true), SaveValue();
            SaveValue::Table table;
            table.reserve(value.size());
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
            return Integer(value.get<int64_t>());
        case json::value_t::number_unsigned:
            return Unsigned(value.get<uint64_t>());
        case json::value_t::number_float:
            return value.get<double>();
        case json::value_t::boolean:
            return value.get<bool>();
        default:
            return SaveValue();
    }
}

// Builds the value tree from the parser's events, without a JSON tree in between.
class TreeBuilder : public nlohmann::json_sax<json> {
public:
    bool null() override { return Put(SaveValue()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(Integer(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Unsigned(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return Put(SaveValue()); }
    bool start_object(std::size_t) override { return Open(SaveValue::NewTable()); }
    bool key(string_t& value) override {
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(SaveValue::NewList()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = "not JSON at " + std::to_string(position) + ": " + e.what();
        return false;
    }

    SaveResult<SaveValue> Result() {
        if (!error_.empty()) return SaveError{std::move(error_)};
        return std::move(root_);
    }

private:
    // Puts a finished value into the open container, or makes it the root.
    bool Put(SaveValue value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        SaveValue& top = stack_.back().container;
        if (top.isTable())
            top.editTable()[key_] = std::move(value);
        else
            top.editList().push_back(std::move(value));
        return true;
    }
    bool Open(SaveValue container) {
        if (stack_.size() >= static_cast<size_t>(ListJsonUtil::kMaxDepth)) {
            error_ = "JSON " + DeeperThan();
            return false;
        }
        // The key this container goes under in its parent, which its own keys overwrite.
        stack_.push_back({std::move(container), std::move(key_)});
        return true;
    }
    bool Close() {
        Level done = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(done.key);
        return Put(std::move(done.container));
    }

    struct Level {
        SaveValue container;
        std::string key;
    };
    std::vector<Level> stack_;
    SaveValue root_;
    std::string key_;
    std::string error_;
};

bool ToJsonAt(const SaveValue& value, int depth, json& out, std::string& error) {
    switch (value.kind()) {
        case SaveValue::Kind::Null:
            out = nullptr;
            return true;
        case SaveValue::Kind::Table: {
            if (depth >= ListJsonUtil::kMaxDepth) return (error = DeeperThan()), false;
            out = json::object();
            for (const auto& [key, item] : *value.table()) {
                if (!Utf8::IsValid(key)) return (error = "a key is not UTF-8"), false;
                if (!ToJsonAt(item, depth + 1, out[key], error)) return false;
            }
            return true;
        }
        case SaveValue::Kind::List: {
            if (depth >= ListJsonUtil::kMaxDepth) return (error = DeeperThan()), false;
            out = json::array();
            for (const auto& item : *value.list()) {
                out.push_back(nullptr);
                if (!ToJsonAt(item, depth + 1, out.back(), error)) return false;
            }
            return true;
        }
        case SaveValue::Kind::Text:
            if (!Utf8::IsValid(*value.text())) return (error = "a text is not UTF-8"), false;
            out = *value.text();
            return true;
        case SaveValue::Kind::Int:
        case SaveValue::Kind::Long:
            out = *value.integer();
            return true;
        case SaveValue::Kind::Double: {
            const double d = *value.number();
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

SaveValue ListJsonUtil::JsonDataTo(const json& value) {
    bool cut = false;
    SaveValue result = Convert(value, 0, cut);
    if (cut) Debugger::LogWarning("ListJsonUtil: JSON " + DeeperThan() + "; the deeper levels are null");
    return result;
}

SaveResult<SaveValue> ListJsonUtil::Parse(std::string_view text) {
    TreeBuilder builder;
    try {
        json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    } catch (const std::exception& e) {
        return SaveError{std::string("not JSON: ") + e.what()};
    }
    return builder.Result();
}

SaveResult<json> ListJsonUtil::ToJsonData(const SaveValue& value) {
    json out;
    std::string error;
    if (!ToJsonAt(value, 0, out, error)) return SaveError{std::move(error)};
    return out;
}

SaveResult<std::string> ListJsonUtil::ToJson(const SaveValue& value) {
    auto data = ToJsonData(value);
    if (!data) return SaveError{data.error()};
    return data.value().dump();
}
