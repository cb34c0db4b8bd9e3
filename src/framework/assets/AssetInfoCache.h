#pragma once

#include "framework/assets/AssetCache.h"

// A cache entry holding an AssetInfo. Letting it go releases the info's bundle unless a caller still holds
// the info, in which case the caller keeps it whole.
class AssetInfoCache : public AssetCache {
public:
    void Dispose() override;
};
