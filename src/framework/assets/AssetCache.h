/*
 * Holds one asset together with its id, the names it needs and its latest use time. The owner
 * stamps that time on use and asks isDisposeable whether the entry may go.
 */
#pragma once

#include "framework/assets/IAssetCache.h"

// A cached asset with the game time of its latest use; it may go once idle for CacheDisposeTime seconds.
class AssetCache : public IAssetCache {
public:
    const std::string& id() const override { return id_; }
    const std::shared_ptr<AssetInfo>& asset() const override { return source; }
    bool isDisposeable() const override;
    const std::vector<std::string>& needs() const override { return needs_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    void SetAsset(std::shared_ptr<AssetInfo> asset) override { source = std::move(asset); }
    void SetLastUseTime(float time) override { mLastUseTime = time; }
    void SetNeeds(std::vector<std::string> names) override { needs_ = std::move(names); }

    // With 300, an entry last used at 100 may go from 400 on.
    virtual float CacheDisposeTime() const { return 300.0f; }
    float lastUseTime() const { return mLastUseTime; }
    virtual void Reset();
    // Gives up this entry's share; the asset lives on while another shared_ptr holds it.
    void Dispose() override { source.reset(); }

protected:
    std::string id_;
    std::vector<std::string> needs_;
    std::shared_ptr<AssetInfo> source;
    float mLastUseTime = 0.0f;
};
