#pragma once

#include <string>
#include <string_view>

#include "framework/save/AESCipher.h"
#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// Writes a value tree as a save document that DataSaveReader reads back as the same tree. Plain entries, and
// tables and lists holding only plain values, go into the main element's JSON; a table of tables becomes a
// "hash" field, any other table a "normal" field, a list of tables a "list" field, with one nested document
// per child. A table whose "mainData" is a plain value or list and whose other entries all become fields is
// written as that value with those fields.
class DataSaveWriter {
public:
    explicit DataSaveWriter(std::string_view key) : cipher_(key) {}

    SaveResult<std::string> Write(const SaveValue& value);

private:
    // Each returns the error, or an empty text.
    std::string Document(const SaveValue& value, int depth, std::string& out);
    std::string Field(std::string_view name, const SaveValue& value, int depth, std::string& plain);
    static std::string Main(const SaveValue& value, std::string& plain);

    AESCipher cipher_;
};
