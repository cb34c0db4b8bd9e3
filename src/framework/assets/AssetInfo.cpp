/*
 * Turns a finished load into what callers receive: a placed scene copy, a shared asset, raw bytes
 * or text. GetObject asks BundleObject first, which finds the source through TakeObject and hands
 * it to Place when a copy is wanted. Assets taken from the bundle are remembered in `mSource` and
 * `sources`, so they can still be served after the bundle is released.
 */
#include "framework/assets/AssetInfo.h"

#include "framework/assets/AssetManager.h"

void AssetInfo::Init(std::shared_ptr<engine::AssetBundle> bundle_, std::string text_,
                     std::optional<std::string> bytes_) {
    bundle = std::move(bundle_);
    text = std::move(text_);
    bytes = std::move(bytes_);
}

AssetObject AssetInfo::GetObject(std::string_view assetName) {
    return GetObject(DefaultPosition, DefaultRotation, assetName);
}

AssetObject AssetInfo::GetObject(const glm::vec3& position, const glm::quat& rotation,
                                 std::string_view assetName) {
    AssetObject found = BundleObject(position, rotation, assetName, true);
    // Bytes and text are only fallbacks; with neither an object nor bytes the answer is the text,
    // even an empty one, never monostate.
    if (!std::holds_alternative<std::monostate>(found)) return found;
    if (bytes) return *bytes;
    return text;
}

AssetObject AssetInfo::BundleObject(const glm::vec3& position, const glm::quat& rotation,
                                    std::string_view assetName, bool instantiate) {
    const auto source = TakeObject(assetName);
    AssetObject found;
    if (source) found = instantiate ? Place(source, position, rotation) : AssetObject(source);
    // Must follow TakeObject, which needs the open bundle. Afterwards only names already in
    // `sources` can be found.
    if (assetName.empty()) DisposeBundle();
    return found;
}

std::shared_ptr<engine::Asset> AssetInfo::SourceObject() {
    if (mSource) return mSource;
    if (!hasBundle()) return nullptr;
    mSource = bundle->mainAsset();
    return mSource;
}

AssetObject AssetInfo::Place(const std::shared_ptr<engine::Asset>& source, const glm::vec3& position,
                             const glm::quat& rotation) {
    engine::Ref<engine::GameObject> copy;
    if (AssetManager::TryInstantiateSceneObject(source, copy, position, rotation)) return copy;
    return source;
}

std::shared_ptr<engine::Asset> AssetInfo::TakeObject(std::string_view assetName) {
    if (!bundle && !mSource && sources.empty()) return nullptr;
    if (assetName.empty()) return AssetInfo::SourceObject();
    if (auto it = sources.find(assetName); it != sources.end()) return it->second;
    if (!hasBundle()) return nullptr;
    auto asset = bundle->LoadAsset(assetName);
    // Only hits are remembered, so a missing name is looked up in the bundle again next time.
    if (asset) sources.emplace(std::string(assetName), asset);
    return asset;
}

void AssetInfo::DisposeSource() {
    mSource.reset();
    sources.clear();
}

void AssetInfo::DisposeBundle() {
    if (!bundle) return;
    // Unloading keeps every asset already taken.
    if (bundle->isLoaded()) bundle->Unload(false);
    bundle.reset();
}

void AssetInfo::Reset() {
    text.clear();
    bytes.reset();
    md5.clear();
    DisposeSource();
    DisposeBundle();
    loadFailed = false;
}
