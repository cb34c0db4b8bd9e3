/*
 * Opens zip archives whole into named entries held in memory and turns entries into assets on
 * request. Both ways of loading end in Opened, which decodes the scene entries and registers them
 * with Scenes. A request goes through FindEntry to an entry, then to the cache of decoded assets,
 * and only on a miss there to AssetDecoders. The cache is keyed by the entry's full name, so
 * different spellings of one request share one object. Unload empties the entries, after which
 * lookups find nothing.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/SceneAsset.h"

namespace engine {

namespace {

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// matter as well: tolower is undefined for a negative char.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The folder goes first, so a dot in a folder name is not taken for an extension:
// "v1.2/Panel.prefab" gives "Panel". Only the last extension is cut: "a.b.png" gives "a.b".
std::string_view Stem(std::string_view name) {
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return name;
}

// The size must be strictly greater, so an entry named just ".scene" is not a scene.
bool IsSceneEntry(std::string_view name) {
    constexpr std::string_view kScene = ".scene";
    return name.size() > kScene.size() && EqualsIgnoreCase(name.substr(name.size() - kScene.size()), kScene);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    std::string error;
    auto entries = ZipReader::ReadFile(path, error);
    // An archive that reads well but has no entries counts as a failure too, and the reader gave
    // no cause for it.
    if (entries && entries->empty()) error = "the archive holds no asset";
    if (!entries || entries->empty()) {
        Log::Error("AssetBundle cannot open " + path.string() + ": " + error);
        return nullptr;
    }
    return Opened(
        std::shared_ptr<AssetBundle>(new AssetBundle(path.filename().string(), std::move(*entries))));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::string name) {
    std::string error;
    auto entries = ZipReader::ReadMemory(bytes, error);
    if (entries && entries->empty()) error = "the archive holds no asset";
    if (!entries || entries->empty()) {
        Log::Error("AssetBundle cannot open " + name + " from memory: " + error);
        return nullptr;
    }
    return Opened(std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name), std::move(*entries))));
}

// The scenes a bundle holds become loadable by name. They are read now, so that a load whose activation
// waits still has its scene after the bundle is dropped; a damaged one is logged and stays unknown.
std::shared_ptr<AssetBundle> AssetBundle::Opened(std::shared_ptr<AssetBundle> bundle) {
    for (const auto& entry : bundle->entries_) {
        if (!IsSceneEntry(entry.name)) continue;
        auto scene = bundle->LoadAsset<SceneAsset>(entry.name);
        if (scene) Scenes::Register(SceneAsset::SceneName(entry.name), [scene] { scene->Build(); });
    }
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& entry : entries_) names.push_back(entry.name);
    return names;
}

int AssetBundle::FindEntry(std::string_view assetName) const {
    const auto find = [&](auto&& match) -> int {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (match(entries_[i].name)) return static_cast<int>(i);
        return -1;
    };
    // Each pass covers all entries before the next, looser one starts, so an exact match late in
    // the archive beats an earlier one that differs in case. Within a pass the first entry wins.
    if (int i = find([&](const std::string& n) { return n == assetName; }); i >= 0) return i;
    if (int i = find([&](const std::string& n) { return EqualsIgnoreCase(n, assetName); }); i >= 0) return i;
    // Only the entry's name is stemmed, not the request: "panel" finds "ui/Panel.prefab", but
    // "panel.prefab" does not.
    return find([&](const std::string& n) { return EqualsIgnoreCase(Stem(n), assetName); });
}

// The pointer leads into the bundle's own entries and dangles after Unload.
const std::string* AssetBundle::GetEntryBytes(std::string_view assetName) const {
    const int index = FindEntry(assetName);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].bytes;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
    const int index = FindEntry(assetName);
    if (index < 0) {
        // After Unload every lookup misses, so the warning is kept for bundles still loaded.
        if (loaded_) Log::Warning("AssetBundle " + name_ + " holds no asset " + std::string(assetName));
        return nullptr;
    }
    const auto& entry = entries_[static_cast<std::size_t>(index)];
    if (auto it = loadedAssets_.find(entry.name); it != loadedAssets_.end()) return it->second;
    std::string error;
    auto asset = AssetDecoders::Decode(entry.name, entry.bytes, error);
    // A failure is not cached: the next request decodes and logs again.
    if (!asset) {
        Log::Error("AssetBundle " + name_ + ": cannot decode " + entry.name + ": " + error);
        return nullptr;
    }
    loadedAssets_.emplace(entry.name, asset);
    return asset;
}

std::shared_ptr<TextAsset> AssetBundle::RawText(std::string_view assetName) const {
    const int index = FindEntry(assetName);
    if (index < 0) return nullptr;
    const auto& entry = entries_[static_cast<std::size_t>(index)];
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    std::string name = entry.name.substr(entry.name.find_last_of('/') + 1);
    return std::make_shared<TextAsset>(name.substr(0, name.find_last_of('.')), entry.bytes);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Without the flag the cache keeps its assets alive, though LoadAsset can no longer reach them
    // because the entry lookup comes first.
    if (unloadAllLoadedObjects) loadedAssets_.clear();
    entries_.clear();
    entries_.shrink_to_fit();
    loaded_ = false;
}

}  // namespace engine
