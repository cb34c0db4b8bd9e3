#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of an asset list: a bundle's relative path, checksum, size and the bundles it needs first.
struct AssetItemDD {
    std::string path;
    std::string md5;
    std::int32_t size = 0;
    std::int32_t type = 0;
    std::vector<std::string> need;
};
