#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// One line of an asset list: the client's relative path, the checksum and size of the stored file.
struct ListEntry {
    std::string path;
    std::string storedName;  // where the file lies in the output (hashed name)
    std::string md5;
    std::int64_t size = 0;
    int type = 0;
    std::vector<std::string> need;
};

// Writes the JSON text of an asset list ("verfile.conf") or update list ("updatefilelist.conf").
class AssetListWriter {
public:
    static std::string ToJson(int major, int minor, const std::vector<ListEntry>& entries);
};

}  // namespace pack
