/*
 * Requests the list asset, then runs frames until its callback has parsed the text and handed the
 * entries to the asset manager, or the frame limit runs out.
 */
#include "support/assets/AssetList.h"

#include <memory>

#include "engine/assets/TextAsset.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "support/Frames.h"

namespace assettest {

std::optional<int> InstallAssetList(const std::function<void()>& frame, int limit) {
    // Shared with the callback by value, so a load that completes after the limit still writes to
    // live memory.
    auto installed = std::make_shared<bool>(false);
    AssetManager::LoadAssetAsync("verfile.conf", [installed](const std::shared_ptr<AssetInfo>& info) {
        const auto text = info ? info->GetBundleObject<engine::TextAsset>() : nullptr;
        if (!text) return;
        AssetData list;
        list.Initialize(text->text());
        AssetManager::SetAssetData(list.resourceConfDict);
        *installed = true;
    });
    return testing_support::FramesUntil([installed] { return *installed; }, limit, frame);
}

}  // namespace assettest
