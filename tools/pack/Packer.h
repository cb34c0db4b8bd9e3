#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Util.h"
#include "framework/assets/EncryptionUtil.h"
#include "pack/AssetListWriter.h"
#include "pack/BundleWriter.h"

namespace pack {

struct PackOptions {
    std::string key = EncryptionUtil::DefaultKey();
    int major = 1;
    int minor = 0;
};

struct PackResult {
    bool ok = false;
    std::vector<ListEntry> files;  // every file written under data/, the two lists last
    std::vector<std::string> errors;
};

// Turns a folder of plain files into what the client reads.
//
// Input layout:
//   <kind>/<dir>/<name>.<ext>     one bundle data/<kind>/<dir>/<name>.<kind> (lower case) holding that file
//   <kind>/<dir>/<name>.<kind>/   one bundle of every file in the folder; the file named <name>.* comes first
//   conf/<name>.json              a scrambled container data/conf/<name>.conf holding the JSON text
//   resources/...                 built-in resources, copied to <output>/resources/ as they are
//   raw/...                       plain host files (version files, feature flags), copied to <output>/ as
//   they are pack.json (optional)          {"major": 1, "minor": 0, "need": {"data/ui/a.ui":
//   ["data/texture/b.texture"]},
//                                  "type": {"data/ui/a.ui": 2}}
// Output: every bundle under its hashed name, plus the asset list data/conf/verfile.conf and the update list
// data/conf/updatefilelist.conf (which lists every file including the asset list).
class Packer {
public:
    static PackResult PackFolder(const std::filesystem::path& input, const std::filesystem::path& output,
                                 const PackOptions& options = {});

    // A scrambled container holding one text entry: what every ".conf" file is. Texts of table size are
    // stored, not deflated: the client opens dozens of them at start-up.
    static constexpr std::size_t kStoredConfBytes = 64 * 1024;
    static std::optional<std::string> MakeConf(std::string_view entryName, std::string_view text,
                                               std::string_view key, std::string& error);
    // Scrambles (or unscrambles) one file into another.
    static bool ScrambleFile(const std::filesystem::path& source, const std::filesystem::path& target,
                             std::string_view key, std::string& error);
    // Writes bytes, creating folders.
    static bool WriteFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

}  // namespace pack
