/*
 * Sets out what a cache entry offers its owner: an id, a shared asset, the names it needs, a
 * last-use time, and a disposal step with a question to ask before it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

class AssetInfo;

// One entry of the asset cache.
class IAssetCache {
public:
    virtual ~IAssetCache() = default;
    virtual const std::string& id() const = 0;
    virtual const std::shared_ptr<AssetInfo>& asset() const = 0;
    virtual bool isDisposeable() const = 0;
    virtual const std::vector<std::string>& needs() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual void SetAsset(std::shared_ptr<AssetInfo> asset) = 0;
    virtual void SetLastUseTime(float time) = 0;
    virtual void SetNeeds(std::vector<std::string> names) = 0;
    virtual void Dispose() = 0;
};
