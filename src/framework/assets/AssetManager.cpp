/*
 * Answers asset requests from the cache, from a load already in progress or from a new loader.
 * Asynchronous loaders go through a queue, and LoaderComplete caches each result, answers the
 * waiting actions and lets the queue go on. Actions for assets already cached are handed to a
 * second queue that Update works through. The cache, queues and asset index live in one static
 * state outside the component, which mainly supplies the routines' host and the frame updates.
 * SetAssetData should precede loading, since a loader takes its dependency entry when it is
 * created.
 */
#include "framework/assets/AssetManager.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "framework/LoopingRoutine.h"
#include "framework/Util.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetRemoteLoader.h"
#include "framework/assets/DownloadWriter.h"
#include "framework/assets/HttpRemoteTransport.h"
#include "framework/assets/PathTools.h"

namespace {

struct ManagerState {
    engine::Ref<AssetManager> mInstance;
    LoopingRoutine mGCAtor;
    AssetCacheManager mCache;
    AsynCallQueue mAsynCallQueue;
    AsynLoaderQueue mAsynLoaderQueue;
    DownloadWriter mDownloadWriter;
    AssetData::Index mData;
    AssetCacheManager::ListenerId gcListener = 0;
};

// Built on first use, so no static initialisation order matters. The asset index in it outlives a
// destroyed component, because OnDestroy leaves `mData` alone.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// A standard exception from one action is logged and the remaining actions still run, so one
// faulty caller cannot leave the others unanswered.
template <class Action, class... Args>
void RunEach(const std::vector<Action>& actions, const std::string& path, const Args&... args) {
    for (const auto& action : actions) {
        try {
            action(args...);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(e.what()) + "\n(while answering " + path + ")");
        }
    }
}

}  // namespace

// Does not store the new component itself: `mInstance` is set in Awake. After OnDestroy has
// cleared it, the next call builds a new object.
AssetManager& AssetManager::instance() {
    if (AssetManager* manager = State().mInstance.get()) return *manager;
    engine::GameObject& object = engine::GameObject::Create("AssetManager");
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<AssetManager>();
}

void AssetManager::Awake() {
    auto& state = State();
    state.mInstance = ref<AssetManager>();
    HttpRemoteTransport::InstallIfNone();
    // Dropping the previous listener keeps a second Awake from registering two. The listener looks
    // up the current instance when it is called, so it holds no pointer to a destroyed manager.
    if (state.gcListener) state.mCache.RemoveStartCheckGCListener(state.gcListener);
    state.gcListener = state.mCache.AddStartCheckGCListener([] {
        if (AssetManager* manager = State().mInstance.get()) manager->StartCheckGC();
    });
}

void AssetManager::Update() {
    State().mAsynCallQueue.CheckAsynCall();
}

void AssetManager::OnDestroy() {
    auto& state = State();
    // A manager that has been replaced must not wipe the state its successor is using.
    if (state.mInstance.get() != this) return;
    // Every loader's routine ran on this component and has stopped with it.
    state.mAsynLoaderQueue.Clear();
    state.mAsynCallQueue.Clear();
    state.mCache.Clear();
    state.mGCAtor.Forget();
    state.mInstance = nullptr;
}

// Replaces the whole index. Loaders already created keep their old entry through their own shared
// pointer.
void AssetManager::SetAssetData(AssetData::Index data) {
    State().mData = std::move(data);
}

// Matches the key exactly, so callers pass a name that MapName has already produced.
std::shared_ptr<const AssetItemDD> AssetManager::GetAssetData(const std::string& path) {
    const auto it = State().mData.find(path);
    return it == State().mData.end() ? nullptr : it->second;
}

// Lowers only ASCII letters, independent of the locale, so the bytes of multi-byte UTF-8
// characters stay intact: "UI/Main" becomes "ui/main" before GetAssetPath sees it. Requests
// differing only in ASCII case therefore share one cache entry and one loader.
std::string AssetManager::MapName(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return PathTools::GetAssetPath(lower);
}

std::shared_ptr<AssetLoader> AssetManager::GetUnfinishedLoader(std::string_view path) {
    return State().mAsynLoaderQueue.GetLoader(MapName(path));
}

void AssetManager::LoadAssetAsync(std::string_view path, CompleteAction completeHandler,
                                  ErrorAction errorHandler) {
    auto& state = State();
    const std::string name = MapName(path);
    if (auto info = state.mCache.GetCacheAsset(name)) {
        // A cached failure is answered with the error action and not tried again while its entry
        // stays in the cache.
        if (info->loadFailed) {
            if (errorHandler)
                state.mAsynCallQueue.AddAsynCall(
                    name, info, [errorHandler](const std::shared_ptr<AssetInfo>&) { errorHandler(); });
            return;
        }
        if (completeHandler) state.mAsynCallQueue.AddAsynCall(name, info, std::move(completeHandler));
        return;
    }
    auto loader = state.mAsynLoaderQueue.GetLoader(name);
    if (!loader) {
        loader = CreateLoader(name, true);
        state.mAsynLoaderQueue.AddLoader(loader);
    }
    // Actions are attached before the queue is checked, because the check may start the loader,
    // and a loader that finishes takes its actions with it.
    if (completeHandler) loader->CompleteHandler.push_back(std::move(completeHandler));
    if (errorHandler) loader->ErrorHandler.push_back(std::move(errorHandler));
    state.mAsynLoaderQueue.CheckNextLoader();
}

// Runs the actions before it returns. The loader is not put in the queue, and an asynchronous load
// of the same name still in progress is not joined: this call reads the bundle itself. On a cache
// hit the action runs directly, so an exception it throws reaches the caller.
void AssetManager::LoadAssetSync(std::string_view path, CompleteAction completeHandler,
                                 ErrorAction errorHandler) {
    const std::string name = MapName(path);
    if (auto info = State().mCache.GetCacheAsset(name)) {
        if (info->loadFailed) {
            if (errorHandler) errorHandler();
        } else if (completeHandler) {
            completeHandler(info);
        }
        return;
    }
    auto loader = CreateLoader(name, false);
    if (completeHandler) loader->CompleteHandler.push_back(std::move(completeHandler));
    if (errorHandler) loader->ErrorHandler.push_back(std::move(errorHandler));
    loader->Load();
}

// Uses the source path as the queue key without MapName and does not look in the cache. A request
// that joins a queued download adds only its actions; the target path given by the first request
// stands.
void AssetManager::LoadAssetRemote(const std::string& sourcePath, std::optional<std::string> targetPath,
                                   CompleteAction completeHandler, ErrorAction errorHandler) {
    auto& state = State();
    auto loader = std::dynamic_pointer_cast<AssetRemoteLoader>(state.mAsynLoaderQueue.GetLoader(sourcePath));
    if (!loader) {
        loader = std::make_shared<AssetRemoteLoader>();
        loader->SetPath(sourcePath);
        loader->sourcePath = sourcePath;
        loader->targetPath = std::move(targetPath);
        loader->manager = instance().ref<AssetManager>();
        loader->isAsync = true;
        state.mAsynLoaderQueue.AddLoader(loader);
    }
    if (completeHandler) loader->CompleteHandler.push_back(std::move(completeHandler));
    if (errorHandler) loader->ErrorHandler.push_back(std::move(errorHandler));
    state.mAsynLoaderQueue.CheckNextLoader();
}

void AssetManager::LoadScene(std::string_view path, ProgressAction progress, SceneAction complete) {
    const std::string scenePath(path);
    LoadAssetAsync(
        path,
        [scenePath, progress, complete](const std::shared_ptr<AssetInfo>& info) {
            instance().StartRoutine(SceneRoutine(scenePath, info, progress, complete));
        },
        [scenePath, complete] {
            engine::Log::Error("AssetManager: the scene bundle " + scenePath + " cannot be read");
            if (!complete) return;
            // A made-up operation, done and failed, lets `complete` handle an unreadable bundle
            // the same way as a scene that fails to load.
            auto failed = std::make_shared<engine::AsyncOperation>();
            failed->sceneName = Util::GetPathName(scenePath);
            failed->isDone = true;
            failed->failed = true;
            complete(failed);
        });
}

// Holds `info`, and with it the bundle, until the scene has loaded. Activation is held back, and
// nothing here turns it on again, so that is left to `complete`.
engine::Routine AssetManager::SceneRoutine(std::string path, std::shared_ptr<AssetInfo> info,
                                           ProgressAction progress, SceneAction complete) {
    auto operation = engine::Scenes::LoadAsync(Util::GetPathName(path));
    operation->allowSceneActivation = false;
    while (operation->progress < 0.9f && !operation->failed && !operation->isDone) {
        // The scene fills the upper half of the progress range: an operation at 0.4 is reported as
        // 0.7. The loop ends at 0.9, and 1.0 is reported separately after it.
        if (progress) progress(operation->progress * 0.5f + 0.5f);
        co_await engine::EndOfFrame{};
    }
    if (operation->failed)
        engine::Log::Error("AssetManager: the scene " + Util::GetPathName(path) + " cannot be loaded");
    if (progress && !operation->failed) progress(1.0f);
    if (complete) complete(operation);
    State().mCache.RemoveCache(path);
    info.reset();
}

// Ends each load handed to it, good or failed, queued or synchronous. The result is cached before
// the actions run, so an action that asks for the same path again can be served from the cache.
void AssetManager::LoaderComplete(const std::shared_ptr<AssetLoader>& loader) {
    auto& state = State();
    auto info = std::make_shared<AssetInfo>();
    info->Init(loader->bundle, loader->text, loader->bytes);
    info->md5 = loader->md5;
    const bool failed = loader->state == AssetLoader::LoadState::State_Error;
    info->loadFailed = failed;
    state.mCache.CacheAssetInfo(loader->path, info, loader->needArray().value_or(std::vector<std::string>{}));

    // Moved out first, so the lists being walked cannot change while an action runs. The clears
    // that follow are needed because a moved-from vector has no guaranteed content.
    auto completes = std::move(loader->CompleteHandler);
    auto errors = std::move(loader->ErrorHandler);
    loader->CompleteHandler.clear();
    loader->ErrorHandler.clear();
    // Out of the queue before anyone is answered: an action that asks again must not join a finished loader.
    state.mAsynLoaderQueue.RemoveLoader(loader);
    if (failed)
        RunEach(errors, loader->path);
    else
        RunEach(completes, loader->path, info);
    state.mAsynLoaderQueue.CheckNextLoader();
}

std::shared_ptr<AssetLoader> AssetManager::CreateLoader(const std::string& path, bool isAsync) {
    auto loader = std::make_shared<AssetLoader>();
    loader->SetPath(path);
    loader->manager = instance().ref<AssetManager>();
    loader->isAsync = isAsync;
    // Null for a path missing from the asset list; the loader then has no dependencies and reads
    // its bundle directly.
    loader->dd = GetAssetData(path);
    return loader;
}

bool AssetManager::TryInstantiateSceneObject(const std::shared_ptr<engine::Asset>& source,
                                             engine::Ref<engine::GameObject>& target,
                                             const glm::vec3& position, const glm::quat& rotation) {
    const auto prefab = std::dynamic_pointer_cast<engine::Prefab>(source);
    if (!prefab) {
        target = nullptr;
        return false;
    }
    engine::GameObject& copy = prefab->Instantiate(nullptr);
    // One differing value applies both, so a caller who gives a position must give a real rotation
    // too, or the default's 9999 components are set.
    if (position != AssetInfo::DefaultPosition || rotation != AssetInfo::DefaultRotation) {
        copy.transform().setPosition(position);
        copy.transform().setRotation(rotation);
    }
    const std::string name = copy.name();
    // Cuts the name at the first "(Clone)": "Door(Clone)" becomes "Door", and any text after the
    // marker goes too.
    if (auto clone = name.find("(Clone)"); clone != std::string::npos) copy.setName(name.substr(0, clone));
    target = copy.ref();
    return true;
}

void AssetManager::RemoveCache(std::string_view path) {
    State().mCache.RemoveCache(path);
}

// The cache goes first, so assets that only it was holding count as unused when the unload runs.
void AssetManager::Clear() {
    State().mCache.Clear();
    engine::Resources::UnloadUnusedAssets();
}

void AssetManager::StartCheckGC() {
    State().mGCAtor.Start(*this, &AssetManager::CheckGC);
}

void AssetManager::StopCheckGC() {
    State().mGCAtor.Stop(*this);
}

// Checks once per interval and ends when CheckCacheGC returns true; the listener registered in
// Awake can start it again.
engine::Routine AssetManager::CheckGC() {
    while (true) {
        co_await engine::WaitSeconds{CheckGCTime};
        if (State().mCache.CheckCacheGC()) co_return;
    }
}

// Parking frees a running place, so the queue is checked at once. Without that, dependencies could
// wait for a place that nobody hands out.
void AssetManager::ParkLoader(const AssetLoader& loader) {
    State().mAsynLoaderQueue.Park(loader);
    State().mAsynLoaderQueue.CheckNextLoader();
}

void AssetManager::ResumeLoader(const std::shared_ptr<AssetLoader>& loader) {
    State().mAsynLoaderQueue.Resume(loader);
    State().mAsynLoaderQueue.CheckNextLoader();
}

AssetCacheManager& AssetManager::cache() {
    return State().mCache;
}
DownloadWriter& AssetManager::downloadWriter() {
    return State().mDownloadWriter;
}
const AsynLoaderQueue& AssetManager::loaderQueue() {
    return State().mAsynLoaderQueue;
}
const AsynCallQueue& AssetManager::callQueue() {
    return State().mAsynCallQueue;
}

// Unlike OnDestroy, this also empties the asset index, but it keeps the component and its cache
// listener. SetAssetData must be called again before loaders can find their dependencies.
void AssetManager::Reset() {
    auto& state = State();
    state.mAsynLoaderQueue.Clear();
    state.mAsynCallQueue.Clear();
    state.mCache.Clear();
    state.mData.clear();
    if (AssetManager* manager = state.mInstance.get()) manager->StopCheckGC();
    state.mGCAtor.Forget();
}
