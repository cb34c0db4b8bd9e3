/*
 * Moves value trees between memory and files of the persistent folder. Both directions check the
 * name first, and a failed step ends the call with its error before the next one runs.
 */
#include "framework/save/DataSaveFile.h"

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "framework/save/DataSaveParser.h"

SaveResult<std::filesystem::path> DataSaveFile::PathOf(std::string_view fileName) {
    // The explicit length 3 keeps the zero byte in the set, which a plain literal would end at:
    // "a/b" is refused, "a.b" passes.
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) return SaveError{"a save file is named by a plain file name"};
    return engine::Application::persistentDataPath() / std::filesystem::path(fileName);
}

SaveResult<std::filesystem::path> DataSaveFile::Save(std::string_view fileName, const SaveValue& value) {
    auto path = PathOf(fileName);
    if (!path) return path;
    // The whole document exists before the disk is touched, so a value that cannot be written
    // leaves the file as it was.
    auto document = DataSaveParser::Write(value);
    if (!document) return SaveError{document.error()};
    if (!engine::FileUtil::WriteAtomically(path.value(), document.value()))
        return SaveError{"the save file " + path.value().filename().string() + " could not be written"};
    return path;
}

SaveResult<SaveValue> DataSaveFile::Load(std::string_view fileName) {
    auto path = PathOf(fileName);
    if (!path) return SaveError{path.error()};
    // Fetched before the file is read, so a key error is reported even when the file is absent
    // too.
    auto key = DataSaveParser::KEY();
    if (!key) return SaveError{key.error()};
    const auto text = engine::FileUtil::ReadAll(path.value());
    if (!text) return SaveError{"the save file " + path.value().filename().string() + " could not be read"};
    return DataSaveParser::Parse(*text, key.value());
}
