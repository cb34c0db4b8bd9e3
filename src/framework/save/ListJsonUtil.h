#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// JSON and the save-data value tree: objects are tables, arrays lists; integers within 32 bits are 32-bit,
// within 64 bits 64-bit, beyond that doubles.
class ListJsonUtil {
public:
    ListJsonUtil() = delete;

    // Deeper JSON than this is refused (a hostile text must not exhaust the stack).
    static constexpr int kMaxDepth = 256;

    // The value tree of one value of the JSON reader; levels past kMaxDepth become null, with a warning.
    static SaveValue JsonDataTo(const nlohmann::json& value);
    // The value tree of a JSON text, read straight into the tree; an error for text that is not JSON or nests
    // deeper than kMaxDepth.
    static SaveResult<SaveValue> Parse(std::string_view text);
    // JSON text of a value tree; an error for text that is not UTF-8, a number that is not finite, or nesting
    // deeper than kMaxDepth.
    static SaveResult<std::string> ToJson(const SaveValue& value);
    // The JSON value of a value tree, under the same rules as ToJson.
    static SaveResult<nlohmann::json> ToJsonData(const SaveValue& value);

    // A JSON integer as the narrowest kind that holds it.
    static SaveValue Integer(int64_t value);
    static SaveValue Unsigned(uint64_t value);
    // "nested deeper than N levels".
    static std::string DeeperThan();
};
