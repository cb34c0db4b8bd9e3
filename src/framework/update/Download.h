#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/assets/AssetData.h"
#include "framework/update/UpdateStaging.h"

class AssetInfo;

// The start-up update, run once by the start window before the tables load: wait for the network, read the
// version files, the feature flags, wipe the cache when the server asks, stop with a store prompt for an
// outdated app, then download what changed between the app's update list and the host's. Progress goes out
// as "event_loading_process"; `OnDownLoadComplete` runs once at the end.
class Download : public engine::Component {
public:
    using Action = std::function<void()>;

    // One changed file: where it is fetched from, its relative path and its list checksum.
    struct DownloadItem {
        std::string source;
        std::string path;
        std::string md5;
    };

    static constexpr std::int64_t kPromptSize = 5001;

    nlohmann::json versionConfig;
    std::string appVersion;
    std::int32_t unzipAssetVersion = 0;
    std::string downloadUrl;
    bool resourceUrlSuccess = false;
    AssetData localUpdateList;
    AssetData serverUpdateFileList;
    Action OnDownLoadComplete;
    Action OnUpdateGameVersion;

    engine::Routine CheckSource();
    engine::Routine LoadLoaclVersion();
    engine::Routine LoadServerVersion(std::vector<std::string> hosts, float timeout);
    // Reads the version entries of a version text (the built-in file's for the empty text); false, logged,
    // when this version's "gameInfo" entry is missing or malformed.
    bool FormatVersion(const std::string& text);
    void LoadServerGameFlag();
    void LoadDefaultGameFlag();
    void CheckUnzipAssetVersion(const Action& next);
    void CheckAppVersion(const Action& next);
    void LoadLocalUpdateFileList();
    void LoadServerUpdateFileList(const std::shared_ptr<AssetInfo>& info);
    void CheckUpdateFileList(const std::shared_ptr<AssetInfo>& info);
    void DownLoadFiles(std::vector<DownloadItem> files, Action done);
    void DownLoadEnd();

    // Opens the store link of the "NEW VERSION" prompt: http, https and market links only.
    static void OpenDownloadUrl(const std::string& url);

protected:
    void Start() override;

private:
    struct Batch {
        int id = 0;
        size_t hosts = 0;
        size_t answered = 0;
        bool ended = false;
    };

    void OnVersionAnswer(int batch, const std::string& host, const std::string& url,
                         const std::shared_ptr<AssetInfo>& info);
    void OnGameFlagAnswer(const std::string& url, const std::shared_ptr<AssetInfo>& info);
    // One file's loader answered: with the md5 of the bytes it was served, or with none when it failed.
    void OnFileDone(size_t index, std::optional<std::string> servedMd5);
    // Installs a complete, checked set and stores the host list; or throws the set away.
    void FinishDownloads();
    void StoreServerList();
    std::string ListVersion(const AssetData& list) const;

    Batch batch_;
    bool searching_ = false;
    bool versionRead_ = false;
    std::string serverListUrl_;
    std::string serverListBytes_;
    UpdateStaging staging_;
    std::vector<DownloadItem> files_;
    size_t filesDone_ = 0;
    size_t filesFailed_ = 0;
    Action filesComplete_;
};
