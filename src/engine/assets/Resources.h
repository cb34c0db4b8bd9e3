#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/TextAsset.h"

namespace engine {

// Built-in resources: plain files under Application::builtinResourcesPath(), asked for by their path without
// extension ("ui/uistart" finds ui/uistart.prefab, "version" finds version or version.txt).
class Resources {
public:
    // Nothing (logged at warning level) when no file answers or it cannot be decoded.
    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto asset = Load(path);
        if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        if constexpr (std::is_same_v<T, TextAsset>) return LoadText(path);
        return nullptr;
    }
    // Assets are shared: whatever nobody holds is already gone. Kept for the callers that ask.
    static void UnloadUnusedAssets() {}

private:
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
};

}  // namespace engine
