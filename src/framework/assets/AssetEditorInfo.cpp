/*
 * Answers requests with one directly assigned asset, whatever name is asked for, and places a copy
 * only when instantiation is requested.
 */
#include "framework/assets/AssetEditorInfo.h"

void AssetEditorInfo::Reset() {
    mainAsset.reset();
    AssetInfo::Reset();
}

AssetObject AssetEditorInfo::BundleObject(const glm::vec3& position, const glm::quat& rotation,
                                          std::string_view, bool instantiate) {
    if (!mainAsset) return {};
    if (!instantiate) return mainAsset;
    return Place(mainAsset, position, rotation);
}
