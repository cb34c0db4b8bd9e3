#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"

// What GetBundleObject<T> gives: a handle to a new scene object for GameObject, the shared asset otherwise.
template <class T>
using AssetHandle =
    std::conditional_t<std::is_base_of_v<engine::GameObject, T>, engine::Ref<T>, std::shared_ptr<T>>;

// GetObject's answer: a new scene object, an asset, the downloaded bytes or the text.
using AssetObject = std::variant<std::monostate, engine::Ref<engine::GameObject>,
                                 std::shared_ptr<engine::Asset>, std::string>;

// One loaded asset: the opened bundle, or the text and bytes of a download. Shared by the cache and every
// caller that was answered with it.
class AssetInfo {
public:
    static inline const glm::vec3 DefaultPosition{9999.0f, 9999.0f, 9999.0f};
    static inline const glm::quat DefaultRotation{9999.0f, 9999.0f, 9999.0f, 9999.0f};

    virtual ~AssetInfo() = default;

    void Init(std::shared_ptr<engine::AssetBundle> bundle, std::string text,
              std::optional<std::string> bytes);

    AssetObject GetObject(std::string_view assetName = "");
    AssetObject GetObject(const glm::vec3& position, const glm::quat& rotation, std::string_view assetName);

    // With an empty name the main asset (the bundle is released once it is taken); else the named asset.
    // For GameObject the asset is instantiated (placed unless position and rotation are the defaults).
    template <class T>
    AssetHandle<T> GetBundleObject(std::string_view assetName = "") {
        return GetBundleObject<T>(DefaultPosition, DefaultRotation, assetName);
    }
    template <class T>
    AssetHandle<T> GetBundleObject(const glm::vec3& position, const glm::quat& rotation,
                                   std::string_view assetName) {
        constexpr bool scene = std::is_base_of_v<engine::GameObject, T>;
        const AssetObject found = BundleObject(position, rotation, assetName, scene);
        if constexpr (scene) {
            const auto* copy = std::get_if<engine::Ref<engine::GameObject>>(&found);
            return engine::Ref<T>(copy ? dynamic_cast<T*>(copy->get()) : nullptr);
        } else {
            const auto* asset = std::get_if<std::shared_ptr<engine::Asset>>(&found);
            return asset ? std::dynamic_pointer_cast<T>(*asset) : nullptr;
        }
    }
    // The main asset as T, remembered.
    template <class T>
    std::shared_ptr<T> GetSourceObject() {
        return std::dynamic_pointer_cast<T>(SourceObject());
    }

    bool hasBundle() const { return bundle && bundle->isLoaded(); }
    void DisposeSource();
    void DisposeBundle();
    virtual void Reset();

    std::shared_ptr<engine::AssetBundle> bundle;
    std::string text;
    std::optional<std::string> bytes;
    // A download written to a file: the md5 hex of the bytes as served, so that the file need not be read
    // back to be checked.
    std::string md5;
    std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>> sources;
    std::shared_ptr<engine::Asset> mSource;
    // The load that made this info failed: later requests answered from the cache get their error action.
    bool loadFailed = false;

protected:
    // The object GetBundleObject gives before its cast: a new copy of a scene object when `instantiate` and
    // the source is one, else the source itself; nothing when there is none.
    virtual AssetObject BundleObject(const glm::vec3& position, const glm::quat& rotation,
                                     std::string_view assetName, bool instantiate);
    // The object GetSourceObject gives before its cast.
    virtual std::shared_ptr<engine::Asset> SourceObject();
    // A placed copy of `source` when it is a scene object, else `source`.
    static AssetObject Place(const std::shared_ptr<engine::Asset>& source, const glm::vec3& position,
                             const glm::quat& rotation);

private:
    std::shared_ptr<engine::Asset> TakeObject(std::string_view assetName);
};
