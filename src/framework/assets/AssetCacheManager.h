#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/IAssetCache.h"

class AssetInfo;

// Loaded assets by lower-case name. No reference counts: an entry leaves when it has been idle too long.
class AssetCacheManager {
public:
    using ListenerId = std::uint64_t;

    IAssetCache* GetCache(std::string_view id) const;
    // The cached info, refreshing the entry and its dependencies; nullptr when absent.
    std::shared_ptr<AssetInfo> GetCacheAsset(std::string_view path);
    void UpdateCacheTime(IAssetCache& entry);
    // Keeps an existing entry (refreshed) and drops the new info; else stores it.
    void CacheAssetInfo(std::string_view path, std::shared_ptr<AssetInfo> info,
                        std::vector<std::string> needs);
    void CacheAsset(std::string_view id, std::unique_ptr<IAssetCache> entry, std::shared_ptr<AssetInfo> asset,
                    std::vector<std::string> needs);
    void RemoveCache(std::string_view id);
    void Clear();
    // Drops every entry idle for its dispose time; true when the cache was empty.
    bool CheckCacheGC();
    std::size_t count() const { return mCaches.size(); }

    // Raised whenever an entry is added.
    ListenerId AddStartCheckGCListener(std::function<void()> listener);
    void RemoveStartCheckGCListener(ListenerId id);
    void DispatchStartCheckGCEvent();

private:
    std::map<std::string, std::unique_ptr<IAssetCache>, std::less<>> mCaches;
    std::map<ListenerId, std::function<void()>> listeners_;
    ListenerId nextListener_ = 0;
};
