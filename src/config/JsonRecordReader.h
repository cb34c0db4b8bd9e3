#pragma once

#include <string_view>

#include "config/JsonSchema.h"

// Fills a record from a JSON text by member name, straight from the parser's events.
//
// Unknown keys are skipped, a null or missing member keeps its default. A row (an element of a list
// held by the root record) that has a member of the wrong type, a number out of range or lacks a
// required key is dropped and logged; problems of the root itself are logged as they come. A text
// that is not JSON keeps the rows read before the fault. Every log line starts with `source`.
class JsonRecordReader {
public:
    // True when the text was read without a single problem.
    static bool Read(std::string_view text, std::string_view source, const JsonSchema& schema, void* record);

    template <class T>
    static bool Read(std::string_view text, std::string_view source, T& record) {
        return Read(text, source, T::Schema(), &record);
    }
};
