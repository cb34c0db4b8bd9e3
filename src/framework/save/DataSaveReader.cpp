/*
 * Decrypts a document and turns its text into a value tree, going down into nested documents by
 * recursion. Document reads the main element first and then lets Fields collect the fields behind
 * it; Fields calls Document for a "normal" value and Items for a list or hash, and Items calls
 * Document for each entry. An error text travels back up the same path, gaining the field or item
 * name at each step. The buffers are shared by the whole read with one slot per depth, so a reader
 * serves one read at a time.
 */
#include "framework/save/DataSaveReader.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "framework/save/DataSaveParser.h"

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

// The value of an attribute such as name='x', searched from `index` on; false when it is not there whole.
bool Attribute(std::string_view element, std::string_view start, size_t& index, std::string_view& value) {
    return DataSaveParser::Substring(element, start, "'", index, 0, value) == Marker::Found;
}

}  // namespace

// Depths run from 0 to kMaxDepth inclusive, hence the extra slot. The vectors are never resized
// afterwards, which keeps references to their slots valid during recursion.
DataSaveReader::DataSaveReader(std::string_view key)
    : cipher_(key), plains_(DataSaveParser::kMaxDepth + 1), names_(DataSaveParser::kMaxDepth + 1) {}

SaveResult<SaveValue> DataSaveReader::Read(std::string_view source) {
    SaveValue result;
    std::string error = Document(source, 0, result);
    if (!error.empty()) return SaveError{std::move(error)};
    return result;
}

std::string DataSaveReader::Document(std::string_view source, int depth, SaveValue& out) {
    if (depth > DataSaveParser::kMaxDepth)
        return "documents nest deeper than " + std::to_string(DataSaveParser::kMaxDepth) + " levels";
    // Every view taken below points into this slot. Nested documents write only to deeper slots,
    // so the views stay valid until the next document at this depth is decrypted.
    std::string& plain = plains_[static_cast<size_t>(depth)];
    if (std::string error = cipher_.DecryptInto(source, plain); !error.empty()) return error;
    const std::string_view text = plain;

    size_t index = 0;
    std::string_view json;
    SaveValue main;
    // A missing main element leaves index at 0, so the fields are searched from the start. A found
    // one moves it to the end of the element, so JSON text that looks like a field tag is not
    // taken for one.
    const Marker marker = DataSaveParser::Sub("main", text, index, json);
    if (std::string error = Damage(marker, "the main element"); !error.empty()) return error;
    // An empty main element counts as no value rather than as bad JSON.
    if (marker == Marker::Found && !json.empty()) {
        auto parsed = json_.Read(json);
        if (!parsed) return "the main element is " + parsed.error();
        main = std::move(parsed).value();
    }

    // A main table takes the fields; otherwise a table is made for the first field.
    const bool mainIsTable = main.isTable();
    // Fields are added to the main table itself, so a field replaces a main entry of the same
    // name.
    SaveValue fields = mainIsTable ? std::move(main) : SaveValue();
    if (std::string error = Fields(text, index, fields, depth); !error.empty()) return error;
    // With a main value of 5 and a field "a", the last branch gives a table holding "a" and
    // "mainData" 5. Without fields the result is plain 5, and with neither value nor fields it is
    // an empty table, so a document never reads as null.
    if (mainIsTable || (main.isNull() && !fields.isNull())) {
        out = std::move(fields);
    } else if (fields.isNull()) {
        out = main.isNull() ? SaveValue::NewTable() : std::move(main);
    } else {
        fields.editTable()["mainData"] = std::move(main);
        out = std::move(fields);
    }
    return {};
}

std::string DataSaveReader::Fields(std::string_view text, size_t& index, SaveValue& table, int depth) {
    std::vector<std::string_view>& names = names_[static_cast<size_t>(depth)];
    names.clear();
    while (index < text.size()) {
        std::string_view field;
        const Marker marker = DataSaveParser::Sub("field", text, index, field);
        if (std::string error = Damage(marker, "a field"); !error.empty()) return error;
        // An empty element ends the loop just as a missing one does, without an error.
        if (marker == Marker::Missing || field.empty()) break;

        size_t at = 0;
        std::string_view name;
        std::string_view type;
        // Both searches share the position, so the type must stand after the name.
        if (!Attribute(field, "name='", at, name)) return "the name of a field is missing or has no end";
        if (!Attribute(field, "type='", at, type))
            return "the type of field " + Quoted(name) + " is missing or has no end";
        const size_t open = field.find('>', at);
        if (open == std::string_view::npos) return "field " + Quoted(name) + " has no '>'";
        // The name is noted before the type is looked at, so a skipped field still counts when
        // duplicates are sought.
        names.push_back(name);
        const std::string_view value = field.substr(open + 1);

        SaveValue entry;
        std::string error;
        if (type == "normal")
            error = Document(value, depth + 1, entry);
        else if (type == "list" || type == "hash")
            error = Items(value, type == "hash", entry, depth);
        else
            continue;  // a type this reader does not know is skipped
        // The prefixes add up to a path, such as field 'a': item '0': followed by the cause.
        if (!error.empty()) return "field " + Quoted(name) + ": " + error;
        if (table.isNull()) table = SaveValue::NewTable();
        table.editTable()[std::string(name)] = std::move(entry);
    }
    // Names are checked once all are read: nothing of a failed document goes out anyway.
    std::sort(names.begin(), names.end());
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        return "two fields are named " + Quoted(*twice);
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
        if (!Attribute(sub, keyed ? "key='" : "index='", at, id))
            return keyed ? "the key of an item is missing or has no end"
                         : "the index of an item is missing or has no end";
        size_t position = 0;
        if (!keyed) {
            // The whole text must be digits that fit: "-1" and "1x" are refused, and so is a
            // number too large for size_t.
            const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), position);
            if (ec != std::errc() || end != id.data() + id.size() || id.empty())
                return "the index " + Quoted(id) + " is not a number";
            // An index may name a place already filled or the next free one, which keeps the
            // insertion below within the list. Indexes 0, 1, 0 are accepted, and the third item
            // then goes to the front and moves the others back.
            if (position > list.size())
                return "the index " + std::to_string(position) + " is beyond the " +
                       std::to_string(list.size()) + " items read";
        } else if (entries.find(id) != entries.end()) {
            return "two items are keyed " + Quoted(id);
        }
        const size_t open = sub.find('>', at);
        if (open == std::string_view::npos) return "item " + Quoted(id) + " has no '>'";

        SaveValue item;
        if (std::string error = Document(sub.substr(open + 1), depth + 1, item); !error.empty())
            return "item " + Quoted(id) + ": " + error;
        if (keyed)
            entries.emplace(std::string(id), std::move(item));
        else if (position == list.size())
            list.push_back(std::move(item));
        else
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    }
    // A value without items gives an empty table or list, not null, so the field still appears in
    // its parent.
    out = keyed ? SaveValue(std::move(entries)) : SaveValue(std::move(list));
    return {};
}
