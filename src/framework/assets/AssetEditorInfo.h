#pragma once

#include <memory>

#include "framework/assets/AssetInfo.h"

// An asset taken straight from the project's files instead of a bundle: every request gives `mainAsset`.
class AssetEditorInfo : public AssetInfo {
public:
    std::shared_ptr<engine::Asset> mainAsset;

    void Reset() override;

protected:
    AssetObject BundleObject(const glm::vec3& position, const glm::quat& rotation, std::string_view assetName,
                             bool instantiate) override;
    std::shared_ptr<engine::Asset> SourceObject() override { return mainAsset; }
};
