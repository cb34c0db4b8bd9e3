#pragma once

#include <string>
#include <string_view>

#include "framework/save/DataSaveItem.h"
#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// The save-data text format. A document is Base64 of the AES (ECB) encryption of UTF-8 text made of a main
// element "<main>JSON</main>" (the node's own value) and field elements
// "<field name='n' type='normal|list|hash'>value</field>"; a "normal" value is a nested document, a "list" or
// "hash" value a run of "<sub index='i'>document</sub>" or "<sub key='k'>document</sub>". A node with both
// a value of its own and fields reads as a table of the fields with the value under "mainData".
class DataSaveParser {
public:
    DataSaveParser() = delete;

    // Documents nest no deeper than this.
    static constexpr int kMaxDepth = 32;

    // The key of every document: the setting "saveDataKey", 16 digits and lower-case letters. An error when
    // the setting is missing or malformed; the key itself is never put into a message.
    static SaveResult<std::string> KEY();

    // The value tree of one document, or why it could not be read; nothing of a failed document comes back.
    static SaveResult<SaveValue> Parse(std::string_view source);
    static SaveResult<SaveValue> Parse(std::string_view source, std::string_view key);
    // The document Parse reads back as `value`. Refused (and nothing written) for a null value, a name or key
    // that would become a tag holding "'", "<" or ">", text that is not UTF-8 and numbers that are not
    // finite.
    static SaveResult<std::string> Write(const SaveValue& value);
    static SaveResult<std::string> Write(const SaveValue& value, std::string_view key);

    // What a search for an element found.
    enum class Marker { Missing, Found, NoEnd, Negative };
    // The text between the first `startString` at or after `index` (skipping `startStringLengthOffset` more
    // characters) and the next `endString`. Found: `index` moves to the final character of the end marker.
    // Missing (no start) leaves `index` alone; NoEnd and Negative (the end comes before the content) are
    // damage.
    static Marker Substring(std::string_view data, std::string_view startString, std::string_view endString,
                            size_t& index, size_t startStringLengthOffset, std::string_view& content);
    // The content of the next element named `title`.
    static Marker Sub(std::string_view title, std::string_view data, size_t& index,
                      std::string_view& content);

    static std::string FormatName(std::string_view fieldName, std::string_view type, bool isEnd);
    static std::string FormatListSubName(int index, bool isEnd);
    static std::string FormatHashSub(std::string_view key, bool isEnd);

    // The steps of DataSaveItem::Save that put tracked children into a table.
    static void SaveSubMap(SaveValue::Table& table, const DataSaveItem::SubMap& subMap);
    static void SaveListSub(SaveValue::Table& table, const DataSaveItem::ListSub& listSub);
    static void SaveHashSub(SaveValue::Table& table, const DataSaveItem::HashSub& hashSub);
};
