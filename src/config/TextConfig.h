#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"
#include "config/TextDD.h"

// Every player-facing text by key (text.conf). The game runs with a partial or empty table: each
// call site passes the text it shows when the key has no row.
class TextConfig : public BaseData<TextConfig> {
public:
    struct JsonText {
        std::vector<TextDD> texts;
        static const JsonSchema& Schema();
    };

    TextConfig() : BaseData("text.conf") {}

    void Initialize(const std::string& jsonData) override;

    // The text of the key from the loaded table, or `strDefault` (also for an empty key).
    static std::string GetLanguangeString(std::string_view strID, std::string_view strDefault);
    std::string GetLanguangeStringByDefault(std::string_view strID, std::string_view strDefault) const;
    // The text, or "Key not find: " and the key.
    std::string GetLanguageString(std::string_view id_) const;
    bool ContainsKey(std::string_view id) const;

    // The file as read.
    const JsonText& JsonData() const { return jsonData; }

private:
    const std::string_view* Find(std::string_view key) const;

    // Views into `jsonData`, which stays unchanged until the next Initialize.
    std::unordered_map<std::string_view, std::string_view> textListDict;
    JsonText jsonData;
};
