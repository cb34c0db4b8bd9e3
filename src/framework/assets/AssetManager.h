#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/assets/Asset.h"
#include "framework/assets/AssetCacheManager.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetLoader.h"
#include "framework/assets/AsynCallQueue.h"
#include "framework/assets/AsynLoaderQueue.h"

class DownloadWriter;

// The one entry through which the game gets assets: answers from the cache on the next frame, joins a load
// under way, or queues a loader (at most three run at once). A failed load answers only its error actions,
// also for later requests while the failure is cached. Lives on the kept object "AssetManager"; its state is
// static.
class AssetManager : public engine::Component {
public:
    using CompleteAction = AssetLoader::CompleteAction;
    using ErrorAction = AssetLoader::ErrorAction;
    using ProgressAction = std::function<void(float)>;
    using SceneAction = std::function<void(const std::shared_ptr<engine::AsyncOperation>&)>;

    static constexpr float CheckGCTime = 60.0f;

    static AssetManager& instance();

    static void SetAssetData(AssetData::Index data);
    static std::shared_ptr<const AssetItemDD> GetAssetData(const std::string& path);

    static void LoadAssetAsync(std::string_view path, CompleteAction completeHandler,
                               ErrorAction errorHandler = {});
    // Answers before it returns; the dependencies load synchronously too.
    static void LoadAssetSync(std::string_view path, CompleteAction completeHandler,
                              ErrorAction errorHandler = {});
    // Downloads a URL into `targetPath`'s hashed name, or into memory without a target.
    static void LoadAssetRemote(const std::string& sourcePath, std::optional<std::string> targetPath,
                                CompleteAction completeHandler, ErrorAction errorHandler = {});
    // Loads the scene bundle, then the scene with its activation held; progress runs from 0.5 to 1. A scene
    // bundle that cannot be read completes with a failed operation.
    static void LoadScene(std::string_view path, ProgressAction progress, SceneAction complete);

    static void LoaderComplete(const std::shared_ptr<AssetLoader>& loader);
    static std::shared_ptr<AssetLoader> CreateLoader(const std::string& path, bool isAsync);
    static bool TryInstantiateSceneObject(const std::shared_ptr<engine::Asset>& source,
                                          engine::Ref<engine::GameObject>& target, const glm::vec3& position,
                                          const glm::quat& rotation);
    static void RemoveCache(std::string_view path);
    // Empties the cache.
    static void Clear();

    void StartCheckGC();
    void StopCheckGC();

    // The name a request maps to: lower case, then the relative path.
    static std::string MapName(std::string_view path);
    static std::shared_ptr<AssetLoader> GetUnfinishedLoader(std::string_view path);
    // Loader hooks: a loader waiting for its dependencies frees its running place, and comes back first in
    // line.
    static void ParkLoader(const AssetLoader& loader);
    static void ResumeLoader(const std::shared_ptr<AssetLoader>& loader);

    static AssetCacheManager& cache();
    // Writes the files of remote loads with a target.
    static DownloadWriter& downloadWriter();
    static const AsynLoaderQueue& loaderQueue();
    static const AsynCallQueue& callQueue();
    // Forgets every load, answer, cache entry and the asset list (tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine CheckGC();
    static engine::Routine SceneRoutine(std::string path, std::shared_ptr<AssetInfo> info,
                                        ProgressAction progress, SceneAction complete);
};
