#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads every entry (stored or deflated) of a zip archive into memory from its central directory, checking
// each entry against its local header and its checksum.
class ZipReader {
public:
    struct Entry {
        std::string name;
        std::string bytes;
    };

    // Refuse archives that would inflate beyond this: a downloaded file must not exhaust memory.
    static constexpr std::size_t kMaxTotalBytes = std::size_t{512} << 20;

    // Entries in archive order (folders left out), or nothing with the cause in `error`.
    static std::optional<std::vector<Entry>> ReadFile(const std::filesystem::path& path, std::string& error);
    static std::optional<std::vector<Entry>> ReadMemory(std::string_view bytes, std::string& error);
    // Whether the bytes start like a zip archive (local header or an empty archive's end record).
    static bool HasZipSignature(std::string_view bytes);
};

}  // namespace engine
