#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ZipReader.h"

namespace engine {

// A bundle: a zip archive whose first entry is its main asset. Opened whole, so a damaged archive fails to open
// instead of failing later on one asset.
class AssetBundle {
public:
    // Nothing (with an error line naming the source) when the archive is missing, truncated or damaged.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::string name = "memory");
    static bool LooksLikeBundle(std::string_view bytes) { return ZipReader::HasZipSignature(bytes); }

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    // Entry names in archive order; the first is the main asset. Empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    bool isLoaded() const { return loaded_; }
    // The raw bytes of an entry found by `FindEntry`, or nullptr.
    const std::string* GetEntryBytes(std::string_view assetName) const;
    // Index of the entry: exact name, then ignoring case, then the file name without folder and extension.
    int FindEntry(std::string_view assetName) const;

    // Drops the archive's contents. Assets already taken stay valid for whoever holds them.
    void Unload();

private:
    AssetBundle(std::string name, std::vector<ZipReader::Entry> entries)
        : name_(std::move(name)), entries_(std::move(entries)) {}

    std::string name_;
    std::vector<ZipReader::Entry> entries_;
    bool loaded_ = true;
};

}  // namespace engine
