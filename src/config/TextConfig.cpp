/*
 * Parses the text table and answers lookups from an index of string views into the parsed rows.
 * Initialize fills both; the lookups go through Find and differ in what they give back for a
 * missing key.
 */
#include "config/TextConfig.h"

#include "framework/Debugger.h"

const JsonSchema& TextConfig::JsonText::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonText>().Key<&JsonText::texts>("texts", true).Build();
    return schema;
}

void TextConfig::Initialize(const std::string& data) {
    // The index is emptied first because its views point into the strings that the next assignment
    // replaces.
    textListDict.clear();
    jsonData = Deserialize<JsonText>(data);
    textListDict.reserve(jsonData.texts.size());
    for (const TextDD& row : jsonData.texts) {
        // try_emplace leaves an existing entry alone, so of two rows with the same ID the first
        // keeps its text and the second is only logged.
        if (!textListDict.try_emplace(std::string_view(row.ID), std::string_view(row.VALUE_EN)).second) {
            Debugger::LogError("the id is exist!!! is = " + row.ID);
        }
    }
}

const std::string_view* TextConfig::Find(std::string_view key) const {
    const auto it = textListDict.find(key);
    // The pointer leads into the map itself, so it must not be kept across Initialize.
    return it != textListDict.end() ? &it->second : nullptr;
}

std::string TextConfig::GetLanguangeString(std::string_view strID, std::string_view strDefault) {
    return Instance().GetLanguangeStringByDefault(strID, strDefault);
}

std::string TextConfig::GetLanguangeStringByDefault(std::string_view strID,
                                                    std::string_view strDefault) const {
    if (strID.empty()) return std::string(strDefault);
    const std::string_view* text = Find(strID);
    return std::string(text ? *text : strDefault);
}

std::string TextConfig::GetLanguageString(std::string_view id_) const {
    const std::string_view* text = Find(id_);
    return text ? std::string(*text) : "Key not find: " + std::string(id_);
}

bool TextConfig::ContainsKey(std::string_view id) const {
    return Find(id) != nullptr;
}
