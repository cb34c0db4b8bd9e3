#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/assets/AssetBundle.h"
#include "framework/assets/AssetItemDD.h"

class AssetInfo;
class AssetManager;

// Reads one bundle: its dependencies first, then the downloaded copy in the cache folder when there is one,
// else the built-in copy. "conf" bundles are unscrambled on a worker before they are opened.
class AssetLoader : public std::enable_shared_from_this<AssetLoader> {
public:
    enum class LoadState { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };
    using CompleteAction = std::function<void(const std::shared_ptr<AssetInfo>&)>;
    using ErrorAction = std::function<void()>;

    virtual ~AssetLoader() = default;

    void Load();
    virtual void LoadNeed();
    virtual void LoadAsync();
    virtual void LoadSync();
    virtual void OnComplete();
    void OnError();
    virtual void Reset();

    void SetPath(std::string value) { path = std::move(value); }
    // The entry's dependency names, none without an entry.
    std::optional<std::vector<std::string>> needArray() const;
    bool finished() const { return state == LoadState::State_Error || state == LoadState::State_Complete; }
    // Whether this loader, or one it waits for, waits for `other` (a dependency cycle when joined).
    bool WaitsFor(const AssetLoader& other, int depth = 0) const;

    std::string path;
    std::string mCachePath;
    std::string mStreamingPath;
    LoadState state = LoadState::State_None;
    std::shared_ptr<engine::AssetBundle> bundle;
    std::string text;
    std::optional<std::string> bytes;
    // A download written to a file: the md5 hex of the bytes as served.
    std::string md5;
    std::vector<CompleteAction> CompleteHandler;
    std::vector<ErrorAction> ErrorHandler;
    bool isAsync = true;
    std::shared_ptr<const AssetItemDD> dd;
    std::uint32_t mNeedCount = 0;
    engine::Ref<AssetManager> manager;

protected:
    void OnNeedLoaderComplete();
    void OnNeedLoaderError(const std::string& need);
    void ReadOwnBundle();
    // Opens unscrambled (or plain) bytes; a failure to open is the loader's failure.
    void FinishWithBytes(const std::string& bytes, const std::string& source);

    static engine::Routine LoadFromCache(std::shared_ptr<AssetLoader> self);
    static engine::Routine LoadFromStreaming(std::shared_ptr<AssetLoader> self);
    // Unscrambles on a worker, polling at once and then at the end of every frame, and finishes the loader.
    static engine::Routine Unscramble(std::shared_ptr<AssetLoader> self, std::string scrambled,
                                      std::string source);

    bool needsDone_ = false;
    // The on-disk names of the asynchronous load's cached and built-in copies.
    std::string cacheFile_;
    std::string streamingFile_;
    // Relative paths of the dependencies still awaited (their loaders are looked up when a cycle is checked).
    std::vector<std::string> awaited_;
};
