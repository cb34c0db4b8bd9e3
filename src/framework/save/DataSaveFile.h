#pragma once

#include <filesystem>
#include <string_view>

#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// Save documents as files of the persistent folder, under the key of the settings.
class DataSaveFile {
public:
    DataSaveFile() = delete;

    // Writes the document of `value` to a temporary file and renames it over `fileName`, so a failed write
    // leaves the old file whole. The path written, or why nothing was.
    static SaveResult<std::filesystem::path> Save(std::string_view fileName, const SaveValue& value);
    // The value tree of the file, or why it could not be read.
    static SaveResult<SaveValue> Load(std::string_view fileName);

private:
    // The file's place in the persistent folder; an error for a name that is not a plain file name.
    static SaveResult<std::filesystem::path> PathOf(std::string_view fileName);
};
