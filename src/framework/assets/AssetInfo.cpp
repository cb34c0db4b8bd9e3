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
    if (auto source = TakeObject(assetName)) {
        engine::Ref<engine::GameObject> copy;
        InstantiateSource(source, copy, position, rotation);
        if (assetName.empty()) DisposeBundle();
        if (copy) return copy;
        return source;
    }
    if (bytes) return *bytes;
    return text;
}

std::shared_ptr<engine::Asset> AssetInfo::MainObject() {
    if (mSource) return mSource;
    if (!hasBundle()) return nullptr;
    mSource = bundle->mainAsset();
    return mSource;
}

std::shared_ptr<engine::Asset> AssetInfo::TakeObject(std::string_view assetName) {
    if (!bundle && !mSource && sources.empty()) return nullptr;
    if (assetName.empty()) return MainObject();
    if (auto it = sources.find(assetName); it != sources.end()) return it->second;
    if (!hasBundle()) return nullptr;
    auto asset = bundle->LoadAsset(assetName);
    if (asset) sources.emplace(std::string(assetName), asset);
    return asset;
}

void AssetInfo::InstantiateSource(const std::shared_ptr<engine::Asset>& source,
                                  engine::Ref<engine::GameObject>& copy, const glm::vec3& position,
                                  const glm::quat& rotation) {
    AssetManager::TryInstantiateSceneObject(source, copy, position, rotation);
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
    DisposeSource();
    DisposeBundle();
    loadFailed = false;
}
