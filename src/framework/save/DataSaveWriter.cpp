/*
 * Splits a value tree into a main element and fields, builds the plain text and encrypts it,
 * starting again for every nested child. Document decides which entries stay in the JSON and which
 * become fields; Main writes the former and Field the latter, calling Document for each child
 * document. The layout has to mirror the way DataSaveReader puts main value and fields together,
 * or the tree would come back in another shape. The first error stops the whole write, and Write
 * then returns only that error.
 */
#include "framework/save/DataSaveWriter.h"

#include <algorithm>

#include "engine/Utf8.h"
#include "framework/save/DataSaveParser.h"
#include "framework/save/ListJsonUtil.h"

namespace {

bool IsContainer(const SaveValue& value) {
    return value.isTable() || value.isList();
}

// Plain, or a table or list of plain values only: it can stay inside the JSON.
bool IsFlat(const SaveValue& value) {
    if (const auto* table = value.table())
        return std::none_of(table->begin(), table->end(),
                            [](const auto& e) { return IsContainer(e.second); });
    if (const auto* list = value.list()) return std::none_of(list->begin(), list->end(), IsContainer);
    return true;
}

bool AllTables(const SaveValue& value) {
    if (const auto* table = value.table())
        return std::all_of(table->begin(), table->end(), [](const auto& e) { return e.second.isTable(); });
    const auto* list = value.list();
    return list && std::all_of(list->begin(), list->end(), [](const SaveValue& v) { return v.isTable(); });
}

// Becomes a field of its own rather than part of the main element's JSON.
bool IsField(const SaveValue& value) {
    // {x: 1} and [1, 2] are flat and stay in the JSON. {x: {y: 1}} and [{x: 1}] become fields,
    // while [[1], [2]] stays, because list items can only be documents of their own when all of
    // them are tables. Empty containers are flat, so AllTables is not asked about them here.
    if (IsFlat(value)) return false;
    return value.isTable() || AllTables(value);
}

// A name or key that becomes part of a tag.
std::string CheckTagText(std::string_view text) {
    // A quote would end the attribute early, and angle brackets could form a marker that the
    // reader's plain text search would find. Names that stay inside the JSON do not pass through
    // this check.
    if (text.find_first_of("'<>") != std::string_view::npos)
        return "the name or key '" + std::string(text.substr(0, 64)) + "' holds ', < or >";
    if (!engine::Utf8::IsValid(text)) return "a name or key is not UTF-8";
    return {};
}

}  // namespace

SaveResult<std::string> DataSaveWriter::Write(const SaveValue& value) {
    if (value.isNull()) return SaveError{"a null value cannot stand as a document"};
    std::string document;
    std::string error = Document(value, 0, document);
    if (!error.empty()) return SaveError{std::move(error)};
    return document;
}

std::string DataSaveWriter::Main(const SaveValue& value, std::string& plain) {
    auto json = ListJsonUtil::ToJson(value);
    if (!json) return json.error();
    plain += "<main>";
    // "</" inside a JSON text can only stand in a string, where "<\/" reads back the same.
    const std::string& text = json.value();
    // The reader stops at the first "</main>", even one inside a string. A text such as "a</main>"
    // is therefore written as "a<\/main>", which JSON decodes to the same characters.
    for (size_t at = 0;;) {
        const size_t close = text.find("</", at);
        if (close == std::string::npos) {
            plain.append(text, at);
            break;
        }
        plain.append(text, at, close - at);
        plain += "<\\/";
        at = close + 2;
    }
    plain += "</main>";
    return {};
}

std::string DataSaveWriter::Document(const SaveValue& value, int depth, std::string& out) {
    // The same limit as in the reader, so a tree too deep to be read back is refused here.
    if (depth > DataSaveParser::kMaxDepth)
        return "documents nest deeper than " + std::to_string(DataSaveParser::kMaxDepth) + " levels";
    std::string plain;
    const SaveValue::Table* table = value.table();
    if (!table) {
        if (std::string error = Main(value, plain); !error.empty()) return error;
    } else {
        const SaveValue* mainData = value.Find("mainData");
        // Writing mainData bare works only if the reader will rebuild the table around it. Alone,
        // {mainData: 5} would come back as plain 5; a table would be merged with the fields, and a
        // null would be dropped. Any other entry that is not a field needs a main table to live
        // in.
        const bool split = mainData && !mainData->isNull() && !mainData->isTable() && table->size() > 1 &&
                           std::all_of(table->begin(), table->end(), [](const auto& e) {
                               return e.first == "mainData" || IsField(e.second);
                           });
        SaveValue own = split ? *mainData : SaveValue::NewTable();
        if (!split)
            for (const auto& [name, entry] : *table)
                if (!IsField(entry)) own.editTable()[name] = entry;
        // When split, own may hold no table, so split has to be tested first. A table made of
        // fields alone gets no main element.
        if (split || !own.table()->empty())
            if (std::string error = Main(own, plain); !error.empty()) return error;
        for (const auto& [name, entry] : *table) {
            // A split mainData may itself be a list of tables, which counts as a field; it is
            // already in the main element and must not be written twice.
            if (!IsField(entry) || (split && name == "mainData")) continue;
            if (std::string error = Field(name, entry, depth, plain); !error.empty()) return error;
        }
    }
    auto document = cipher_.Encrypt(plain);
    if (!document) return document.error();
    out = std::move(document).value();
    return {};
}

std::string DataSaveWriter::Field(std::string_view name, const SaveValue& value, int depth,
                                  std::string& plain) {
    if (std::string error = CheckTagText(name); !error.empty()) return error;
    // AllTables also accepts lists, so the table test is needed. A table that mixes plain values
    // and tables is "normal": its child document sorts the two kinds out again.
    const bool hash = value.isTable() && AllTables(value);
    const char* type = value.isList() ? "list" : hash ? "hash" : "normal";
    plain += DataSaveParser::FormatName(name, type, false);
    // Reused for all children: Document replaces the text instead of appending to it.
    std::string child;
    if (const auto* list = value.list()) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (std::string error = Document((*list)[i], depth + 1, child); !error.empty()) return error;
            plain += DataSaveParser::FormatListSubName(static_cast<int>(i), false);
            plain += child;
            plain += DataSaveParser::FormatListSubName(0, true);
        }
    } else if (hash) {
        for (const auto& [key, entry] : *value.table()) {
            if (std::string error = CheckTagText(key); !error.empty()) return error;
            if (std::string error = Document(entry, depth + 1, child); !error.empty()) return error;
            plain += DataSaveParser::FormatHashSub(key, false);
            plain += child;
            plain += DataSaveParser::FormatHashSub(key, true);
        }
    } else if (std::string error = Document(value, depth + 1, child); !error.empty()) {
        return error;
    } else {
        plain += child;
    }
    plain += DataSaveParser::FormatName(name, type, true);
    return {};
}
