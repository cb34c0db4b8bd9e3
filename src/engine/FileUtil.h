#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtil {
public:
    // Writes a temporary file beside `path` and renames it over `path`; false when any step fails.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // The same for a path held as text, read without building a path object.
    static std::optional<std::string> ReadAll(const std::string& path);
    // Whether something is at `path` (links followed); false too when it cannot be told.
    static bool Exists(const std::string& path);

private:
    static std::optional<std::string> Read(const char* path);
};

}  // namespace engine
