/*
 * An entry without an asset may go at once; otherwise its idle time decides.
 */
#include "framework/assets/AssetCache.h"

#include "engine/Time.h"

bool AssetCache::isDisposeable() const {
    return !source || CacheDisposeTime() <= engine::Time::time() - mLastUseTime;
}

void AssetCache::Reset() {
    mLastUseTime = 0.0f;
    id_.clear();
    needs_.clear();
    Dispose();
}
