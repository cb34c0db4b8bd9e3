#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pack {

// One file of a bundle: its name inside the bundle and its bytes.
struct BundleEntry {
    std::string name;
    std::string bytes;
};

// Writes bundles: zip archives whose first entry is the main asset. Output is reproducible (fixed times), so
// an unchanged source gives an unchanged checksum in the update list.
class BundleWriter {
public:
    // Entries of at most `storedUpTo` bytes are stored as they are: opening a small deflated entry costs
    // more than reading the bytes it saves. Readers take either form.
    static std::optional<std::string> Make(const std::vector<BundleEntry>& entries, std::string& error,
                                           std::size_t storedUpTo = 0);
};

}  // namespace pack
