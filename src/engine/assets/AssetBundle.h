#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/ZipReader.h"

namespace engine {

// A bundle: a zip archive whose first entry is its main asset. Opened whole, so a damaged archive fails to
// open instead of failing later on one asset. The ".scene" entries it holds become loadable scenes (Scenes).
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

    // The asset of an entry, decoded once (AssetDecoders) and then handed out again; nothing (logged) when
    // the entry is missing or its bytes cannot be decoded.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
    // The same as T; a TextAsset can be had of any entry (its raw bytes).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        auto asset = LoadAsset(assetName);
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        if constexpr (std::is_same_v<T, TextAsset>) return RawText(assetName);
        return nullptr;
    }
    // The first entry's asset.
    std::shared_ptr<Asset> mainAsset() {
        return entries_.empty() ? nullptr : LoadAsset(entries_.front().name);
    }

    // Drops the archive's contents (and, with `unloadAllLoadedObjects`, the bundle's hold on decoded assets).
    // Assets already taken stay valid for whoever holds them.
    void Unload(bool unloadAllLoadedObjects = false);

private:
    AssetBundle(std::string name, std::vector<ZipReader::Entry> entries)
        : name_(std::move(name)), entries_(std::move(entries)) {}

    std::shared_ptr<TextAsset> RawText(std::string_view assetName) const;
    static std::shared_ptr<AssetBundle> Opened(std::shared_ptr<AssetBundle> bundle);

    std::string name_;
    std::vector<ZipReader::Entry> entries_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loadedAssets_;
    bool loaded_ = true;
};

}  // namespace engine
