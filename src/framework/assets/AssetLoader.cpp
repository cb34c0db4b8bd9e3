/*
 * Loads one bundle, synchronously or through routines run on the asset manager. Load requests the
 * dependencies first; each answer comes back through OnNeedLoaderComplete or OnNeedLoaderError,
 * and the last success leads on to the loader's own bundle. Both ways of reading end in OnComplete
 * or OnError, which set the final state once and pass the loader to AssetManager::LoaderComplete.
 * Dependency cycles are caught by following `awaited_` for asynchronous loads and by a shared
 * stack of names for synchronous ones.
 */
#include "framework/assets/AssetLoader.h"

#include <exception>
#include <filesystem>
#include <set>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/assets/WebRequest.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/assets/PathTools.h"

namespace {

constexpr int kMaxWaitDepth = 64;

// Names being loaded synchronously on this call stack: a cycle in the asset list must not recurse for ever.
std::set<std::string>& SyncStack() {
    static std::set<std::string> stack;
    return stack;
}

}  // namespace

std::optional<std::vector<std::string>> AssetLoader::needArray() const {
    if (!dd) return std::nullopt;
    return dd->need;
}

// Follows the awaited names from loader to loader. If A awaits B and B is about to request A,
// A->WaitsFor(B) finds B among A's awaited names and returns true, so B fails instead of both
// waiting for ever.
bool AssetLoader::WaitsFor(const AssetLoader& other, int depth) const {
    if (this == &other) return true;
    if (depth > kMaxWaitDepth) return true;  // deeper than any sane list: treat as a cycle
    for (const auto& name : awaited_)
        if (auto loader = AssetManager::GetUnfinishedLoader(name);
            loader && !loader->finished() && loader->WaitsFor(other, depth + 1))
            return true;
    return false;
}

void AssetLoader::Load() {
    state = LoadState::State_None;
    // A synchronous load stays on the stack of names until it ends, so a cycle in the list is caught.
    const bool tracked = !isAsync && SyncStack().insert(path).second;
    // Once the dependencies are done, `needsDone_` sends a further Load straight to the loader's
    // own bundle instead of requesting them again.
    if (dd && !dd->need.empty() && !needsDone_)
        LoadNeed();
    else
        ReadOwnBundle();
    if (tracked) SyncStack().erase(path);
}

void AssetLoader::ReadOwnBundle() {
    if (isAsync)
        LoadAsync();
    else
        LoadSync();
}

// Requests every dependency with callbacks that hold `self`, so the loader lives until it is
// answered. In a synchronous load the callbacks run inside the loop, and the last one reads this
// loader's own bundle before the loop ends.
void AssetLoader::LoadNeed() {
    auto self = shared_from_this();
    mNeedCount = 0;
    awaited_.clear();
    // Filled before the first request, because a dependency started by that request may already
    // check this loader for a cycle.
    for (const auto& need : dd->need) awaited_.push_back(AssetManager::MapName(need));
    if (isAsync) AssetManager::ParkLoader(*this);  // waiting for dependencies holds no running place
    // The loop walks a copy, so it does not depend on `dd` staying set while callbacks run.
    const std::vector<std::string> needs = dd->need;
    try {
        for (const auto& need : needs) {
            // An earlier dependency may have failed during its request and finished this loader;
            // the rest are then not requested.
            if (finished()) return;
            if (isAsync) {
                if (auto existing = AssetManager::GetUnfinishedLoader(need);
                    existing && existing->WaitsFor(*this)) {
                    engine::Log::Error("AssetLoader: dependency cycle between " + path + " and " + need);
                    OnNeedLoaderError(need);
                    return;
                }
                AssetManager::LoadAssetAsync(
                    need, [self](const std::shared_ptr<AssetInfo>&) { self->OnNeedLoaderComplete(); },
                    [self, need] { self->OnNeedLoaderError(need); });
            } else {
                // With A needing B and B needing A, both names are on the stack when B reaches A,
                // so B fails here instead of recursing.
                if (SyncStack().count(AssetManager::MapName(need))) {
                    engine::Log::Error("AssetLoader: dependency cycle between " + path + " and " + need);
                    OnNeedLoaderError(need);
                    return;
                }
                AssetManager::LoadAssetSync(
                    need, [self](const std::shared_ptr<AssetInfo>&) { self->OnNeedLoaderComplete(); },
                    [self, need] { self->OnNeedLoaderError(need); });
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AssetLoader: requesting the dependencies of ") + path +
                           " failed: " + e.what());
        OnError();
    }
}

// Counts answers, not distinct names. A list of a, b, a makes three requests and gets three
// answers, which matches the size of `need`.
void AssetLoader::OnNeedLoaderComplete() {
    if (finished() || needsDone_) return;
    ++mNeedCount;
    if (!dd || mNeedCount < dd->need.size()) return;
    needsDone_ = true;
    awaited_.clear();
    // An asynchronous loader gave up its running place in LoadNeed, so it goes back through the
    // queue instead of reading at once.
    if (isAsync)
        AssetManager::ResumeLoader(shared_from_this());
    else
        ReadOwnBundle();
}

// The first failed dependency fails this loader; answers that arrive later are ignored because it
// is finished.
void AssetLoader::OnNeedLoaderError(const std::string& need) {
    if (finished()) return;
    engine::Log::Error("AssetLoader: " + path + " fails because its dependency " + need + " failed");
    awaited_.clear();
    OnError();
}

// Chooses the source by whether the hashed file exists in the cache folder, so a downloaded copy
// takes precedence over the built-in one. The routine receives a shared pointer and keeps the
// loader alive while it is suspended.
void AssetLoader::LoadAsync() {
    const std::string persistent = PathTools::persistentDataPath();
    const std::string streaming = PathTools::assetBundleBasePath();
    mCachePath = persistent + path;
    mStreamingPath = streaming + path;
    // The on-disk name hashes the file name alone, so one hash serves both folders.
    const std::string stored = EncryptionUtil::GetEncryptFilePath(path);
    cacheFile_ = persistent + stored;
    streamingFile_ = streaming + stored;
    auto owner = manager.get();
    if (!owner) {
        engine::Log::Error("AssetLoader: no asset manager to run " + path);
        OnError();
        return;
    }
    if (engine::FileUtil::Exists(cacheFile_))
        owner->StartRoutine(LoadFromCache(shared_from_this()));
    else
        owner->StartRoutine(LoadFromStreaming(shared_from_this()));
}

void AssetLoader::LoadSync() {
    mCachePath = PathTools::persistentDataPath() + path;
    mStreamingPath = PathTools::streamingAssetsPath() + path;
    std::string file = EncryptionUtil::GetEncryptFilePath(mCachePath);
    std::error_code ec;
    // The error_code overload does not throw; a failed check counts as absent and selects the
    // built-in copy.
    if (!std::filesystem::exists(file, ec)) file = EncryptionUtil::GetEncryptFilePath(mStreamingPath);
    if (EncryptionUtil::needEncrypt(path)) {
        // Unscrambled on this thread: a synchronous caller has nothing to wait with.
        if (auto plain = EncryptionUtil::GetDecryptData(std::filesystem::path(file)))
            FinishWithBytes(*plain, file);
        else {
            engine::Log::Error("AssetLoader: cannot read " + file);
            OnError();
        }
    } else {
        bundle = engine::AssetBundle::LoadFromFile(file);
        if (bundle)
            OnComplete();
        else
            OnError();
    }
}

void AssetLoader::FinishWithBytes(const std::string& plain, const std::string& source) {
    bundle = engine::AssetBundle::LoadFromMemory(plain, source);
    if (bundle)
        OnComplete();
    else
        OnError();
}

engine::Routine AssetLoader::LoadFromCache(std::shared_ptr<AssetLoader> self) {
    const std::string file = self->cacheFile_;
    if (EncryptionUtil::needEncrypt(self->mCachePath)) {
        auto request = engine::WebRequest::Get("file://" + file);
        co_await engine::WaitForRequest{request};
        if (!request->error().empty()) {
            engine::Log::Error("AssetLoader: cannot read the cached " + self->mCachePath + ": " +
                               request->error());
            self->OnError();
            co_return;
        }
        co_await Unscramble(self, request->TakeBytes(), self->mCachePath);
        co_return;
    }
    // Yielding first puts the opening of the file, and the answers that follow it, after the frame
    // wait instead of directly at the start of the routine.
    co_await engine::NextFrame{};
    self->bundle = engine::AssetBundle::LoadFromFile(file);
    if (self->bundle)
        self->OnComplete();
    else
        self->OnError();
}

engine::Routine AssetLoader::LoadFromStreaming(std::shared_ptr<AssetLoader> self) {
    auto request = engine::WebRequest::Get(self->streamingFile_);
    co_await engine::WaitForRequest{request};
    if (!request->error().empty()) {
        engine::Log::Error("AssetLoader: cannot read " + self->mStreamingPath + ": " + request->error());
        self->OnError();
        co_return;
    }
    if (!EncryptionUtil::needEncrypt(self->mStreamingPath)) {
        self->bundle = request->assetBundle();
        if (!self->bundle) {
            engine::Log::Error("AssetLoader: " + self->mStreamingPath + " is not a bundle");
            self->OnError();
        } else {
            self->OnComplete();
        }
        co_return;
    }
    co_await Unscramble(self, request->TakeBytes(), self->mStreamingPath);
}

// The parameters are taken by value because a coroutine keeps its own copies across suspensions,
// while references could dangle. The loop does not wait a frame if the data is ready at once.
engine::Routine AssetLoader::Unscramble(std::shared_ptr<AssetLoader> self, std::string scrambled,
                                        std::string source) {
    auto buffer = EncryptionUtil::GetDecryptData(std::move(scrambled));
    buffer->StartDecrypt();
    while (!buffer->data()) co_await engine::EndOfFrame{};
    const std::string plain = buffer->TakeData();
    buffer->Dispose();
    self->FinishWithBytes(plain, source);
}

// The state is set before the manager is told, because LoaderComplete reads it to choose between
// the complete and error actions, and a repeated call then returns at the guard.
void AssetLoader::OnComplete() {
    if (finished()) return;
    state = LoadState::State_Complete;
    AssetManager::LoaderComplete(shared_from_this());
}

void AssetLoader::OnError() {
    if (finished()) return;
    state = LoadState::State_Error;
    AssetManager::LoaderComplete(shared_from_this());
}

void AssetLoader::Reset() {
    mCachePath.clear();
    mStreamingPath.clear();
    cacheFile_.clear();
    streamingFile_.clear();
    path.clear();
    text.clear();
    state = LoadState::State_None;
    bundle.reset();
    bytes.reset();
    md5.clear();
    dd.reset();
    manager = nullptr;
    CompleteHandler.clear();
    ErrorHandler.clear();
    mNeedCount = 0;
    needsDone_ = false;
    awaited_.clear();
}
