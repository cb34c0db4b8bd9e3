/*
 * Keeps the error rows by code and turns a code into display text. The row's text is handed to
 * TextConfig when a tip is asked for, not while the table is read, so the two tables may load in
 * either order.
 */
#include "config/ErrorCodeConfig.h"

#include "config/TextConfig.h"

const JsonSchema& ErrorCodeConfig::ErrorcodeDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<ErrorcodeDD>()
                                         .Key<&ErrorcodeDD::code>("code", true)
                                         .Key<&ErrorcodeDD::text>("text")
                                         .Build();
    return schema;
}

const JsonSchema& ErrorCodeConfig::JsonData::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<JsonData>().Key<&JsonData::errorcodes>("errorcodes", true).Build();
    return schema;
}

void ErrorCodeConfig::Initialize(const std::string& jsonData) {
    auto data = Deserialize<JsonData>(jsonData);
    m_Dict.clear();
    for (auto& row : data.errorcodes) AddRow(m_Dict, row->code, std::move(row));
}

std::string ErrorCodeConfig::GetTip(int32_t code) const {
    const auto it = m_Dict.find(code);
    // An unknown code and a row without text both give an empty string, and nothing is logged
    // here.
    if (it == m_Dict.end() || it->second->text.empty()) return {};
    return TextConfig::GetLanguangeString(it->second->text, "unknow");
}
