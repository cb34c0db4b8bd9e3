/*
 * Resets the held info only when this entry is its last owner.
 */
#include "framework/assets/AssetInfoCache.h"

#include "framework/assets/AssetInfo.h"

void AssetInfoCache::Dispose() {
    if (source && source.use_count() == 1) source->Reset();
    source.reset();
}
