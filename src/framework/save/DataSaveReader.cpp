#include "framework/save/DataSaveReader.h"

#include <charconv>
#include <unordered_set>
#include <utility>

#include "framework/save/DataSaveParser.h"
#include "framework/save/ListJsonUtil.h"

namespace {

using Marker = DataSaveParser::Marker;

// A name from the document, short enough for a message.
std::string Quoted(std::string_view name) {
    constexpr size_t kLongest = 64;
    std::string text = "'";
    text += name.substr(0, kLongest);
    if (name.size() > kLongest) text += "...";
    text += "'";
    return text;
}

// Why an element could not be read; empty when it was found or is missing.
std::string Damage(Marker marker, std::string_view what) {
    if (marker == Marker::NoEnd) return std::string(what) + " has no end";
    if (marker == Marker::Negative) return std::string(what) + " ends before it starts";
    return {};
}

// The value of an attribute such as name='x', searched from `index` on.
std::string Attribute(std::string_view element, std::string_view start, size_t& index, std::string_view what,
                      std::string_view& value) {
    const Marker marker = DataSaveParser::Substring(element, start, "'", index, 0, value);
    if (marker == Marker::Found) return {};
    if (marker == Marker::Missing) return std::string(what) + " is missing";
    return Damage(marker, what);
}

}  // namespace

DataSaveReader::DataSaveReader(std::string_view key) : cipher_(key), plains_(DataSaveParser::kMaxDepth + 1) {}

SaveResult<SaveValue> DataSaveReader::Read(std::string_view source) {
    SaveValue result;
    std::string error = Document(source, 0, result);
    if (!error.empty()) return SaveError{std::move(error)};
    return result;
}

std::string DataSaveReader::Document(std::string_view source, int depth, SaveValue& out) {
    if (depth > DataSaveParser::kMaxDepth)
        return "documents nest deeper than " + std::to_string(DataSaveParser::kMaxDepth) + " levels";
    std::string& plain = plains_[static_cast<size_t>(depth)];
    if (std::string error = cipher_.DecryptInto(source, plain); !error.empty()) return error;
    const std::string_view text = plain;

    size_t index = 0;
    std::string_view json;
    SaveValue main;
    const Marker marker = DataSaveParser::Sub("main", text, index, json);
    if (std::string error = Damage(marker, "the main element"); !error.empty()) return error;
    if (marker == Marker::Found && !json.empty()) {
        auto parsed = ListJsonUtil::Parse(json);
        if (!parsed) return "the main element is " + parsed.error();
        main = std::move(parsed).value();
    }

    const bool mainIsTable = main.isTable();
    SaveValue table = mainIsTable ? std::move(main) : SaveValue::NewTable();
    if (std::string error = Fields(text, index, table.editTable(), depth); !error.empty()) return error;
    if (mainIsTable || main.isNull()) {
        out = std::move(table);
    } else if (table.table()->empty()) {
        out = std::move(main);
    } else {
        table.editTable()["mainData"] = std::move(main);
        out = std::move(table);
    }
    return {};
}

std::string DataSaveReader::Fields(std::string_view text, size_t& index, SaveValue::Table& table, int depth) {
    std::unordered_set<std::string_view> names;
    while (index < text.size()) {
        std::string_view field;
        const Marker marker = DataSaveParser::Sub("field", text, index, field);
        if (std::string error = Damage(marker, "a field"); !error.empty()) return error;
        if (marker == Marker::Missing || field.empty()) return {};

        size_t at = 0;
        std::string_view name;
        std::string_view type;
        if (std::string error = Attribute(field, "name='", at, "the name of a field", name); !error.empty())
            return error;
        const std::string label = "field " + Quoted(name);
        if (std::string error = Attribute(field, "type='", at, "the type of " + label, type); !error.empty())
            return error;
        const size_t open = field.find('>', at);
        if (open == std::string_view::npos) return label + " has no '>'";
        if (!names.insert(name).second) return "two fields are named " + Quoted(name);
        const std::string_view value = field.substr(open + 1);

        SaveValue entry;
        std::string error;
        if (type == "normal")
            error = Document(value, depth + 1, entry);
        else if (type == "list" || type == "hash")
            error = Items(value, type == "hash", entry, depth);
        else
            continue;  // a type this reader does not know is skipped
        if (!error.empty()) return label + ": " + error;
        table[std::string(name)] = std::move(entry);
    }
    return {};
}

std::string DataSaveReader::Items(std::string_view value, bool keyed, SaveValue& out, int depth) {
    SaveValue::List list;
    SaveValue::Table entries;
    size_t index = 0;
    while (index < value.size()) {
        std::string_view sub;
        const Marker marker = DataSaveParser::Sub("sub", value, index, sub);
        if (std::string error = Damage(marker, "an item"); !error.empty()) return error;
        if (marker == Marker::Missing || sub.empty()) break;

        size_t at = 0;
        std::string_view id;
        if (std::string error = Attribute(sub, keyed ? "key='" : "index='", at,
                                          keyed ? "the key of an item" : "the index of an item", id);
            !error.empty())
            return error;
        const std::string label = "item " + Quoted(id);
        size_t position = 0;
        if (!keyed) {
            const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), position);
            if (ec != std::errc() || end != id.data() + id.size() || id.empty())
                return "the index " + Quoted(id) + " is not a number";
            if (position > list.size())
                return "the index " + std::to_string(position) + " is beyond the " + std::to_string(list.size()) +
                       " items read";
        } else if (entries.find(id) != entries.end()) {
            return "two items are keyed " + Quoted(id);
        }
        const size_t open = sub.find('>', at);
        if (open == std::string_view::npos) return label + " has no '>'";

        SaveValue item;
        if (std::string error = Document(sub.substr(open + 1), depth + 1, item); !error.empty())
            return label + ": " + error;
        if (keyed)
            entries.emplace(std::string(id), std::move(item));
        else
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    }
    out = keyed ? SaveValue(std::move(entries)) : SaveValue(std::move(list));
    return {};
}
