/*
 * Holds the entry points and the text building blocks of the save format. Parse and Write take the
 * key from the settings or from the caller and hand the work to a DataSaveReader or DataSaveWriter
 * made for that one call. Those two come back here for the element search and the tag texts, so
 * both sides agree on the markers. The last three functions turn tracked items into table entries
 * by saving each item in turn.
 */
#include "framework/save/DataSaveParser.h"

#include <algorithm>

#include "framework/GameConst.h"
#include "framework/save/DataSaveReader.h"
#include "framework/save/DataSaveWriter.h"

// The setting is read and checked again at each call, so a bad one is reported before a cipher is
// built. The overloads that take a key skip this check.
SaveResult<std::string> DataSaveParser::KEY() {
    const std::string& key = GameConst::SaveDataKey();
    if (key.empty()) return SaveError{"the setting saveDataKey is missing"};
    const bool wellFormed = key.size() == 16 && std::all_of(key.begin(), key.end(), [](char c) {
                                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
                            });
    if (!wellFormed) return SaveError{"the setting saveDataKey is not 16 digits and lower-case letters"};
    return key;
}

SaveResult<SaveValue> DataSaveParser::Parse(std::string_view source) {
    auto key = KEY();
    if (!key) return SaveError{key.error()};
    return Parse(source, key.value());
}

SaveResult<SaveValue> DataSaveParser::Parse(std::string_view source, std::string_view key) {
    return DataSaveReader(key).Read(source);
}

SaveResult<std::string> DataSaveParser::Write(const SaveValue& value) {
    auto key = KEY();
    if (!key) return SaveError{key.error()};
    return Write(value, key.value());
}

SaveResult<std::string> DataSaveParser::Write(const SaveValue& value, std::string_view key) {
    return DataSaveWriter(key).Write(value);
}

DataSaveParser::Marker DataSaveParser::Substring(std::string_view data, std::string_view startString,
                                                 std::string_view endString, size_t& index,
                                                 size_t startStringLengthOffset, std::string_view& content) {
    content = {};
    // For "<main>{}</main>" searched from 0 with start "<main", end "</main>" and offset 1: a is
    // 0, from is 5, b is 8 and begin is 6, so content is "{}" and index becomes 14, the closing
    // '>'. The next search can start there, since no start marker in use begins with an end
    // marker's last character.
    const size_t a = data.find(startString, index);
    if (a == std::string_view::npos) return Marker::Missing;
    const size_t from = a + startString.size();
    const size_t b = data.find(endString, from);
    if (b == std::string_view::npos) return Marker::NoEnd;
    const size_t begin = from + startStringLengthOffset;
    // In "<main</main>" the end marker is at 5 but the content would begin at 6; without this test
    // the length below would wrap round to a huge number.
    if (b < begin) return Marker::Negative;
    content = data.substr(begin, b - begin);
    index = b + endString.size() - 1;
    return Marker::Found;
}

DataSaveParser::Marker DataSaveParser::Sub(std::string_view title, std::string_view data, size_t& index,
                                           std::string_view& content) {
    std::string start = "<";
    start += title;
    std::string end = "</";
    end += title;
    end += '>';
    // The start marker has no '>' because a tag may carry attributes. The skipped character is the
    // '>' of "<main>" or the space after "<field", so a field's content still holds its
    // attributes.
    return Substring(data, start, end, index, 1, content);
}

std::string DataSaveParser::FormatName(std::string_view fieldName, std::string_view type, bool isEnd) {
    if (isEnd) return "</field>";
    std::string tag = "<field name='";
    tag += fieldName;
    tag += "' type='";
    tag += type;
    tag += "'>";
    return tag;
}

std::string DataSaveParser::FormatListSubName(int index, bool isEnd) {
    if (isEnd) return "</sub>";
    return "<sub index='" + std::to_string(index) + "'>";
}

std::string DataSaveParser::FormatHashSub(std::string_view key, bool isEnd) {
    if (isEnd) return "</sub>";
    // The key goes in unescaped, so the caller must have refused quotes and angle brackets
    // beforehand, as DataSaveWriter does.
    std::string tag = "<sub key='";
    tag += key;
    tag += "'>";
    return tag;
}

void DataSaveParser::SaveSubMap(SaveValue::Table& table, const DataSaveItem::SubMap& subMap) {
    // Assignment replaces an entry of the same name that the table already holds, so a tracked
    // child wins over it.
    for (const auto& [name, item] : subMap) table[name] = item->Save();
}

void DataSaveParser::SaveListSub(SaveValue::Table& table, const DataSaveItem::ListSub& listSub) {
    for (const auto& [name, items] : listSub) {
        SaveValue::List list;
        list.reserve(items.size());
        for (const auto& item : items) list.push_back(item->Save());
        table[name] = std::move(list);
    }
}

void DataSaveParser::SaveHashSub(SaveValue::Table& table, const DataSaveItem::HashSub& hashSub) {
    for (const auto& [name, items] : hashSub) {
        SaveValue::Table entries;
        for (const auto& [key, item] : items) entries[key] = item->Save();
        table[name] = std::move(entries);
    }
}
