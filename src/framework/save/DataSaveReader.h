#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/save/AESCipher.h"
#include "framework/save/SaveJsonReader.h"
#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// Reads one save document and every document nested in it with one key schedule. Each read ends in a value
// tree or an error naming where and what failed; a read never looks outside its text.
class DataSaveReader {
public:
    explicit DataSaveReader(std::string_view key);

    SaveResult<SaveValue> Read(std::string_view source);

private:
    // Each returns the error, or an empty text.
    std::string Document(std::string_view source, int depth, SaveValue& out);
    // Fills `table`, made a table at the first field when it is null.
    std::string Fields(std::string_view text, size_t& index, SaveValue& table, int depth);
    std::string Items(std::string_view value, bool keyed, SaveValue& out, int depth);

    AESCipher cipher_;
    SaveJsonReader json_;
    // The plain text and the field names of the document being read at each depth, reused by its siblings.
    std::vector<std::string> plains_;
    std::vector<std::vector<std::string_view>> names_;
};
