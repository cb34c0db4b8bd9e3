/*
 * Keeps loaded assets in a map under lower-case names until they have been idle too long. Names
 * are folded before a lookup, so "UI/Main" and "ui/main" reach one entry. A use stamps the entry
 * and its direct dependencies with the current game time, and CheckCacheGC later drops those that
 * report themselves disposable. Storing an entry raises an event that listeners can answer by
 * starting such checks.
 */
#include "framework/assets/AssetCacheManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/assets/Resources.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetInfoCache.h"

namespace {
// Bytes outside A to Z pass, digits and parts of UTF-8 letters included, so they do not force a
// copy.
bool IsLower(unsigned char c) {
    return c < 'A' || c > 'Z';
}

// The lower-case form of a name, copied only when it has an upper-case letter: names nearly always come
// lowered already.
class LowerKey {
public:
    explicit LowerKey(std::string_view text) : view_(text) {
        if (std::all_of(text.begin(), text.end(), IsLower)) return;
        owned_.assign(text);
        std::transform(owned_.begin(), owned_.end(), owned_.begin(), [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        });
        view_ = owned_;
    }
    // Not copyable, because view_ may point into this object's own owned_.
    LowerKey(const LowerKey&) = delete;
    LowerKey& operator=(const LowerKey&) = delete;
    std::string_view view() const { return view_; }

private:
    std::string owned_;
    std::string_view view_;
};
}  // namespace

IAssetCache* AssetCacheManager::GetCache(std::string_view id) const {
    // The temporary key lives until the end of the full expression, so its view holds through
    // find.
    const auto it = mCaches.find(LowerKey(id).view());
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
    // One level deep: the needs of a dependency are not followed, and names that are not cached
    // are passed over.
    for (const auto& need : entry.needs())
        if (IAssetCache* dependency = GetCache(need)) dependency->SetLastUseTime(now);
}

void AssetCacheManager::CacheAssetInfo(std::string_view path, std::shared_ptr<AssetInfo> info,
                                       std::vector<std::string> needs) {
    // An existing entry of another class falls through to CacheAsset, which keeps it and drops the
    // new info.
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
    // Looked up again because CacheAsset may have kept an older entry, or a listener may have
    // removed the new one.
    if (IAssetCache* stored = GetCache(path)) UpdateCacheTime(*stored);
}

void AssetCacheManager::CacheAsset(std::string_view id, std::unique_ptr<IAssetCache> entry,
                                   std::shared_ptr<AssetInfo> asset, std::vector<std::string> needs) {
    const LowerKey lowered(id);
    const std::string_view key = lowered.view();
    if (mCaches.find(key) != mCaches.end()) {
        entry->Dispose();
        return;
    }
    entry->SetId(std::string(key));
    entry->SetAsset(std::move(asset));
    entry->SetNeeds(std::move(needs));
    mCaches.emplace(std::string(key), std::move(entry));
    DispatchStartCheckGCEvent();
}

void AssetCacheManager::RemoveCache(std::string_view id) {
    const auto it = mCaches.find(LowerKey(id).view());
    if (it == mCaches.end()) return;
    // Taken out of the map before Dispose, so the map no longer holds the entry while it lets its
    // asset go.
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
    // The ids are copied first, since RemoveCache erases from the map this loop walks.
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
    // Walked by id rather than over a copy of the list, made for every cached asset. Each listener is
    // copied before its call, since it may remove itself; listeners added meanwhile wait for the next event.
    const ListenerId last = nextListener_;
    for (ListenerId next = 0;;) {
        const auto it = listeners_.lower_bound(next);
        if (it == listeners_.end() || it->first > last) return;
        // Set before the call, which may erase this listener. With ids 1, 2 and 3, if 2 removes
        // itself the search goes on from 3.
        next = it->first + 1;
        const auto listener = it->second;
        listener();
    }
}
