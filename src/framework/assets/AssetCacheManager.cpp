#include "framework/assets/AssetCacheManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Time.h"
#include "engine/assets/Resources.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetInfoCache.h"

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

IAssetCache* AssetCacheManager::GetCache(std::string_view id) const {
    const auto it = mCaches.find(Lower(id));
    return it == mCaches.end() ? nullptr : it->second.get();
}

std::shared_ptr<AssetInfo> AssetCacheManager::GetCacheAsset(std::string_view path) {
    IAssetCache* entry = GetCache(path);
    if (!entry) return nullptr;
    UpdateCacheTime(*entry);
    return entry->asset();
}

void AssetCacheManager::UpdateCacheTime(IAssetCache& entry) {
    const float now = engine::Time::time();
    entry.SetLastUseTime(now);
    for (const auto& need : entry.needs())
        if (IAssetCache* dependency = GetCache(need)) dependency->SetLastUseTime(now);
}

void AssetCacheManager::CacheAssetInfo(std::string_view path, std::shared_ptr<AssetInfo> info,
                                       std::vector<std::string> needs) {
    if (IAssetCache* existing = GetCache(path); existing && dynamic_cast<AssetInfoCache*>(existing)) {
        // A success replaces a cached failure; otherwise the older entry stays.
        const bool replacesFailure =
            existing->asset() && existing->asset()->loadFailed && info && !info->loadFailed;
        if (!replacesFailure) {
            UpdateCacheTime(*existing);
            return;
        }
        RemoveCache(path);
    }
    auto entry = std::make_unique<AssetInfoCache>();
    CacheAsset(path, std::move(entry), std::move(info), std::move(needs));
    if (IAssetCache* stored = GetCache(path)) UpdateCacheTime(*stored);
}

void AssetCacheManager::CacheAsset(std::string_view id, std::unique_ptr<IAssetCache> entry,
                                   std::shared_ptr<AssetInfo> asset, std::vector<std::string> needs) {
    const std::string key = Lower(id);
    if (mCaches.count(key)) {
        entry->Dispose();
        return;
    }
    entry->SetId(key);
    entry->SetAsset(std::move(asset));
    entry->SetNeeds(std::move(needs));
    mCaches.emplace(key, std::move(entry));
    DispatchStartCheckGCEvent();
}

void AssetCacheManager::RemoveCache(std::string_view id) {
    const auto it = mCaches.find(Lower(id));
    if (it == mCaches.end()) return;
    auto entry = std::move(it->second);
    mCaches.erase(it);
    entry->Dispose();
}

void AssetCacheManager::Clear() {
    auto caches = std::move(mCaches);
    mCaches.clear();
    for (auto& [id, entry] : caches) entry->Dispose();
}

bool AssetCacheManager::CheckCacheGC() {
    if (mCaches.empty()) return true;
    std::vector<std::string> expired;
    for (const auto& [id, entry] : mCaches)
        if (entry->isDisposeable()) expired.push_back(id);
    for (const auto& id : expired) RemoveCache(id);
    if (!expired.empty()) engine::Resources::UnloadUnusedAssets();
    return false;
}

AssetCacheManager::ListenerId AssetCacheManager::AddStartCheckGCListener(std::function<void()> listener) {
    listeners_.emplace(++nextListener_, std::move(listener));
    return nextListener_;
}

void AssetCacheManager::RemoveStartCheckGCListener(ListenerId id) {
    listeners_.erase(id);
}

void AssetCacheManager::DispatchStartCheckGCEvent() {
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
}
