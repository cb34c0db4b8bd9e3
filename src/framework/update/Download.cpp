/*
 * Runs the start-up update as a coroutine that hands over to a chain of callbacks. The version
 * step comes first, since it fills the app version, wipe number and store link that the next
 * checks use; each check then calls the following step or stops the chain. From the local update
 * list on, each loader answer starts the next step. Loader callbacks hold a Ref and leave the
 * component alone once it yields null. Changed files are collected in staging_ and committed as
 * one set before the host's list is stored.
 */
#include "framework/update/Download.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <tuple>
#include <unordered_set>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtil.h"
#include "framework/Util.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/update/GameFlag.h"
#include "sdk/SDKManager.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr const char* kProgressEvent = "event_loading_process";
constexpr const char* kUpdateList = "data/conf/updatefilelist.conf";
constexpr const char* kUnzipKey = "unzipAssetVersion";
// Hosts are tried two at a time, in the order the version file lists them.
constexpr int kBatchSize = 2;
constexpr float kFirstBatchTimeout = 10.0f;
constexpr float kLeastBatchTimeout = 2.0f;
// Caps the count read from the version file, so a huge number cannot keep the host loop running.
constexpr std::int64_t kMaxHosts = 64;

// Accepts a number only if it uses up the whole text: "12" gives 12, while "12x", " 12", an empty
// text or a value too large for T gives false.
template <class T>
bool ReadWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The text an answer carries: a download's text, or the text asset a bundle (a "conf" file) holds.
std::string AnswerText(const std::shared_ptr<AssetInfo>& info) {
    if (!info) return {};
    if (!info->text.empty()) return info->text;
    if (!info->hasBundle()) return {};
    const auto asset = info->GetBundleObject<engine::TextAsset>();
    return asset ? asset->text() : std::string();
}

std::string Lower(std::string_view text) {
    // The cast to unsigned char in the lambda's parameter matters: std::tolower is undefined for
    // negative char values.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void Progress(float value) {
    BroadcastEvent::Dispatch(kProgressEvent, Args{value});
}

}  // namespace

void Download::Start() {
    engine::DontDestroyOnLoad(gameObject());
    StartRoutine(CheckSource());
}

engine::Routine Download::CheckSource() {
    Progress(0.0f);
    while (!Util::NetAvailable()) co_await engine::WaitSeconds{0.2f};
    co_await LoadLoaclVersion();
    // Later steps need the fields that only a successful FormatVersion sets, so the routine ends
    // without them.
    if (!versionRead_) co_return;
    // Not awaited: the flags arrive whenever the loader answers, while the checks below go on.
    LoadServerGameFlag();
    // Both checks call next before they return or not at all, so a plain this is enough here,
    // unlike in the loader callbacks. The wipe runs before the local update list is loaded, so
    // that list is read from what is left afterwards.
    CheckUnzipAssetVersion([this] { CheckAppVersion([this] { LoadLocalUpdateFileList(); }); });
}

engine::Routine Download::LoadLoaclVersion() {
    Progress(0.0f);
    const auto file = engine::Resources::Load<engine::TextAsset>("version");
    // With exceptions turned off, bad JSON yields a discarded value, which is no object and so
    // takes the same path as a missing file.
    versionConfig = file ? nlohmann::json::parse(file->text(), nullptr, false) : nlohmann::json();
    if (!versionConfig.is_object()) {
        Debugger::LogError("Download: the built-in version file is missing or not a JSON object");
        versionConfig = nlohmann::json::object();
        co_return;
    }
    // Has to precede the host search: the version file's name and the "gameInfo" key are both
    // built from this game version.
    if (auto it = versionConfig.find("applicationVersion"); it != versionConfig.end() && it->is_string())
        Device::SetGameVersion(it->get<std::string>());
    else
        Debugger::LogError("Download: the built-in version file has no \"applicationVersion\" text");
    if (OnUpdateGameVersion) OnUpdateGameVersion();

    std::vector<std::string> hosts;
    const auto count = versionConfig.find("ResouceUrlCount");
    if (count != versionConfig.end() && count->is_number_integer()) {
        // A negative count becomes 0, leaving no hosts and only the built-in entry. A count of 3
        // reads ResouceUrl_0 to ResouceUrl_2; a bad one is logged and skipped.
        const std::int64_t n = std::clamp<std::int64_t>(count->get<std::int64_t>(), 0, kMaxHosts);
        for (std::int64_t i = 0; i < n; ++i) {
            const auto host = versionConfig.find(StringFormat::Format("ResouceUrl_{0}", i));
            if (host == versionConfig.end() || !host->is_string()) {
                Debugger::LogError(StringFormat::Format("Download: ResouceUrl_{0} is not a text", i));
                continue;
            }
            hosts.push_back(host->get<std::string>());
        }
    }

    // While this is set, a late answer from an earlier batch may still win the search.
    searching_ = true;
    for (size_t first = 0; first < hosts.size() && !resourceUrlSuccess; first += kBatchSize) {
        const size_t last = std::min(hosts.size(), first + kBatchSize);
        // Later batches get less time: first = 0, 2, 4, 6 and 8 give 10, 8, 6, 4 and 2 seconds,
        // and further ones stay at 2. Five hosts thus make batches of 2, 2 and 1 with 10, 8 and 6
        // seconds.
        const float timeout = std::max(kFirstBatchTimeout - static_cast<float>(first), kLeastBatchTimeout);
        co_await LoadServerVersion(
            std::vector<std::string>(hosts.begin() + static_cast<std::ptrdiff_t>(first),
                                     hosts.begin() + static_cast<std::ptrdiff_t>(last)),
            timeout);
    }
    // Cleared before the fallback, so an answer that comes in later cannot replace the built-in
    // version data or switch the host.
    searching_ = false;
    if (!resourceUrlSuccess) versionRead_ = FormatVersion("");
}

engine::Routine Download::LoadServerVersion(std::vector<std::string> hosts, float timeout) {
    const float start = engine::Time::time();
    const std::string file = StringFormat::Format("version_{0}.json", Device::GetGameVersion());
    // The new id keeps failures from earlier batches out of this batch's count. A batch without
    // hosts starts as ended, so the wait below does not run.
    batch_ = Batch{batch_.id + 1, hosts.size(), 0, hosts.empty()};
    const int id = batch_.id;
    const engine::Ref<Download> self = ref<Download>();
    for (const auto& host : hosts) {
        const std::string url =
            host + GameConst::getPlatform() + file + "?time=" + TimeUtil::GetLocalTimeStamp();
        AssetManager::LoadAssetRemote(
            url, std::nullopt,
            [self, id, host, url](const std::shared_ptr<AssetInfo>& info) {
                if (Download* d = self.get()) d->OnVersionAnswer(id, host, url, info);
            },
            [self, id, host, url] {
                if (Download* d = self.get()) d->OnVersionAnswer(id, host, url, nullptr);
            });
    }
    while (!batch_.ended && engine::Time::time() - start <= timeout) co_await engine::EndOfFrame{};
    batch_.ended = true;
}

// Called for success and failure alike, with a null info for failure. The first non-empty text of
// the search wins, whichever batch it came from, and also ends the batch being waited for.
void Download::OnVersionAnswer(int batch, const std::string& host, const std::string& url,
                               const std::shared_ptr<AssetInfo>& info) {
    // The URL carries a time stamp, so its cache entry would not be asked for again.
    AssetManager::RemoveCache(url);
    const std::string text = AnswerText(info);
    if (searching_ && !resourceUrlSuccess && !text.empty()) {
        batch_.ended = true;
        resourceUrlSuccess = true;
        // Set before FormatVersion and the later steps, which build their URLs from the chosen
        // host.
        GameConst::SetResouceUrl(host);
        versionRead_ = FormatVersion(text);
        return;
    }
    // Only empty answers and those after a win get here. When both hosts of a batch fail, the
    // second reply ends the batch without waiting out the timeout.
    if (batch != batch_.id || batch_.ended) return;
    if (++batch_.answered >= batch_.hosts) batch_.ended = true;
}

bool Download::FormatVersion(const std::string& text) {
    Debugger::Log(text);
    // The empty text selects the built-in file, already parsed into versionConfig.
    nlohmann::json parsed = text.empty() ? versionConfig : nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        Debugger::LogError("Download: the version file is not a JSON object");
        return false;
    }
    const std::string key = StringFormat::Format("gameInfo_{0}_platform_{1}", Device::GetGameVersion(),
                                                 SDKManager::Instance().GetPlatformInt());
    const auto entry = parsed.find(key);
    const std::string value = entry != parsed.end() && entry->is_string() ? entry->get<std::string>() : "";
    // The entry is split at ';' into at least three fields. The first two are read after their
    // '=', the third after its first 12 characters: with "a=1.2.3" and "b=4" in front, appVersion
    // becomes 1.2.3 and unzipAssetVersion 4.
    const auto fields = Util::StringToTypeArray<std::string>(value, ';');
    const auto version = fields.size() >= 3 ? fields[0].find('=') : std::string_view::npos;
    const auto wipe = fields.size() >= 3 ? fields[1].find('=') : std::string_view::npos;
    std::int32_t wipeNumber = 0;
    // All parts are checked before the first member is assigned, so a malformed entry leaves the
    // previous values whole. The npos tests also come before substr, where npos + 1 would wrap to
    // 0.
    if (version == std::string_view::npos || wipe == std::string_view::npos ||
        !ReadWhole(fields[1].substr(wipe + 1), wipeNumber) || fields[2].size() < 12) {
        Debugger::LogError("Download: the version file has no usable " + key + " entry");
        return false;
    }
    appVersion = std::string(fields[0].substr(version + 1));
    unzipAssetVersion = wipeNumber;
    downloadUrl = std::string(fields[2].substr(12));
    GameConst::CheckLoginUrl(parsed);
    return true;
}

void Download::LoadServerGameFlag() {
    const std::string url = GameConst::ResouceUrl() + GameConst::getPlatform() +
                            "gameflag.json?time=" + TimeUtil::GetLocalTimeStamp();
    const engine::Ref<Download> self = ref<Download>();
    AssetManager::LoadAssetRemote(
        url, std::nullopt,
        [self, url](const std::shared_ptr<AssetInfo>& info) {
            if (Download* d = self.get()) d->OnGameFlagAnswer(url, info);
        },
        [self, url] {
            if (Download* d = self.get()) d->OnGameFlagAnswer(url, nullptr);
        });
}

// A failed request and an empty answer both fall back to the flags built into the app.
void Download::OnGameFlagAnswer(const std::string& url, const std::shared_ptr<AssetInfo>& info) {
    AssetManager::RemoveCache(url);
    const std::string text = AnswerText(info);
    if (text.empty())
        LoadDefaultGameFlag();
    else
        GameFlag::Initialize(text);
}

void Download::LoadDefaultGameFlag() {
    const auto file = engine::Resources::Load<engine::TextAsset>("gameflag");
    if (!file) {
        Debugger::LogError("Download: no built-in gameflag text");
        return;
    }
    GameFlag::Initialize(file->text());
}

void Download::CheckUnzipAssetVersion(const Action& next) {
    // A device without the stored number is wiped too, whatever the server's number. After that,
    // only a higher number wipes again: stored 4 and served 5 wipes, served 4 does not.
    if (!Util::HasKey(kUnzipKey) || Util::GetInt(kUnzipKey) < unzipAssetVersion) {
        Util::DeleteDirectory(engine::Application::persistentDataPath());
        // Written after the deletion, so an interruption between the two repeats the wipe at the
        // next start.
        Util::SetInt(kUnzipKey, unzipAssetVersion);
    }
    next();
}

void Download::CheckAppVersion(const Action& next) {
    const auto parts = Util::StringToTypeArray<std::string>(appVersion, '.');
    int store[3] = {0, 0, 0};
    // Needs exactly three whole numbers; otherwise the chain stops here, as next is not called.
    if (parts.size() != 3 || !ReadWhole(parts[0], store[0]) || !ReadWhole(parts[1], store[1]) ||
        !ReadWhole(parts[2], store[2])) {
        Debugger::LogError("split_ length is not equal 3  ," + appVersion);
        return;
    }
    // Tuples compare part by part as numbers: 1.9.9 is older than 2.0.0, and 1.10.0 is newer than
    // 1.9.5, which a text comparison would get wrong.
    if (std::tie(Device::majorVer, Device::minorVer, Device::buildVer) <
        std::tie(store[0], store[1], store[2])) {
        const std::string url = downloadUrl;
        UIManager::Instance().ShowConfimsTip(
            "NEW VERSION", "Please click the UPDATE button for updating the lastest version.",
            [url] { OpenDownloadUrl(url); }, nullptr, true);
        // Returning without next keeps an outdated app from going on to the update lists.
        return;
    }
    next();
}

void Download::OpenDownloadUrl(const std::string& url) {
    const std::string lower = Lower(url);
    if (!GameConst::IsHttpUrl(url) && lower.rfind("market://", 0) != 0) {
        Debugger::LogError("Download: refused to open a store link that is not http, https or market: " +
                           url);
        return;
    }
    engine::Application::OpenURL(url);
}

void Download::LoadLocalUpdateFileList() {
    const engine::Ref<Download> self = ref<Download>();
    AssetManager::LoadAssetAsync(
        "updatefilelist.conf",
        [self](const std::shared_ptr<AssetInfo>& info) {
            if (Download* d = self.get()) d->LoadServerUpdateFileList(info);
        },
        [self] {
            if (Download* d = self.get()) d->LoadServerUpdateFileList(nullptr);
        });
}

void Download::LoadServerUpdateFileList(const std::shared_ptr<AssetInfo>& info) {
    // The cached copy would outlive a new list installed below.
    AssetManager::RemoveCache(kUpdateList);
    const std::string text = AnswerText(info);
    if (text.empty()) {
        Debugger::LogError("Download: the app's update list cannot be read; it counts as empty");
        // Entries and version numbers are reset together, so nothing of an earlier list takes part
        // in the comparison.
        localUpdateList.resourceConfDict.clear();
        localUpdateList.json = AssetData::JsonResource{};
    } else {
        localUpdateList.Initialize(text);
    }
    // Kept in a member because the time stamp makes the address unique, and CheckUpdateFileList
    // needs the same text to drop the cache entry.
    serverListUrl_ = GameConst::remoteServePath() + kUpdateList + "?time=" + TimeUtil::GetLocalTimeStamp();
    const engine::Ref<Download> self = ref<Download>();
    AssetManager::LoadAssetRemote(
        serverListUrl_, std::nullopt,
        [self](const std::shared_ptr<AssetInfo>& answer) {
            if (Download* d = self.get()) d->CheckUpdateFileList(answer);
        },
        [self] {
            if (Download* d = self.get()) d->CheckUpdateFileList(nullptr);
        });
}

std::string Download::ListVersion(const AssetData& list) const {
    return StringFormat::Format("{0}.{1}", list.json.major, list.json.minor);
}

void Download::CheckUpdateFileList(const std::shared_ptr<AssetInfo>& info) {
    AssetManager::RemoveCache(serverListUrl_);
    const std::string text = AnswerText(info);
    if (!text.empty()) serverUpdateFileList.Initialize(text);
    // Without a usable host list the start-up goes on with the files already there, and the local
    // list's version is the one reported.
    if (text.empty() || !serverUpdateFileList.valid()) {
        if (!text.empty())
            Debugger::LogError("Download: the host's update list is unusable; nothing is updated");
        GameConst::SetUpdateListFileVersion(ListVersion(localUpdateList));
        DownLoadEnd();
        return;
    }
    // A non-empty text means info is not null. The raw bytes are kept so that StoreServerList can
    // write the list as it was served.
    serverListBytes_ = info->bytes.value_or(std::string());
    GameConst::SetUpdateListFileVersion(ListVersion(serverUpdateFileList));
    const AssetData::JsonResource& server = serverUpdateFileList.json;
    // Files are compared only when the version differs; a changed checksum under the same major
    // and minor numbers is not noticed.
    if (server.major != localUpdateList.json.major || server.minor != localUpdateList.json.minor) {
        std::vector<DownloadItem> files;
        std::unordered_set<std::string> seen;
        std::int64_t size = 0;
        const std::string query = StringFormat::Format("?version={0}.{1}", server.major, server.minor);
        for (const auto& entry : server.patchList) {
            // The path is noted before the checksum is compared, so for a repeated path only the
            // first entry counts, even if that one needs no download.
            if (entry.path.empty() || !seen.insert(entry.path).second) continue;
            const auto local = localUpdateList.GetResConfigById(entry.path);
            if (local && local->md5 == entry.md5) continue;
            files.push_back({GameConst::remoteServePath() + entry.path + query, entry.path, entry.md5});
            size += entry.size;
        }
        if (!files.empty()) {
            const engine::Ref<Download> self = ref<Download>();
            // Holds its own copy of the file list, because the prompt may call it after this
            // method has returned.
            auto start = [self, files] {
                Download* d = self.get();
                if (!d) return;
                d->DownLoadFiles(files, [self] {
                    if (Download* done = self.get()) done->FinishDownloads();
                });
            };
            // A total of 5000 starts at once; from 5001 on the player is asked first, unless the
            // device is on Wi-Fi.
            if (size < kPromptSize || Util::IsWifi())
                start();
            else
                UIManager::Instance().ShowConfimsTip(
                    "NEW UPDATE",
                    StringFormat::Format("New updates are {0}Mb. Click OK to start downloading.", size),
                    start, nullptr, true);
            // The end is reached through FinishDownloads here, so DownLoadEnd must not run yet.
            return;
        }
        // The version changed but no file did. Storing the list lets the next start find equal
        // versions and skip the comparison.
        StoreServerList();
    }
    DownLoadEnd();
}

void Download::DownLoadFiles(std::vector<DownloadItem> files, Action done) {
    // The counters and the completion action are set before the first request, since OnFileDone
    // relies on them. files_ must then stay unchanged while loads run, because the callbacks refer
    // to it by index.
    files_ = std::move(files);
    filesDone_ = 0;
    filesFailed_ = 0;
    filesComplete_ = std::move(done);
    staging_.Begin();
    if (files_.empty()) {
        if (auto complete = std::move(filesComplete_)) complete();
        return;
    }
    const engine::Ref<Download> self = ref<Download>();
    for (size_t index = 0; index < files_.size(); ++index) {
        const std::string source = files_[index].source;
        AssetManager::LoadAssetRemote(
            source, staging_.Target(files_[index].path),
            [self, source, index](const std::shared_ptr<AssetInfo>& info) {
                // Done even when the component is gone, so the entry does not stay in the cache.
                AssetManager::RemoveCache(source);
                if (Download* d = self.get()) d->OnFileDone(index, info ? info->md5 : std::string());
            },
            [self, source, index] {
                AssetManager::RemoveCache(source);
                if (Download* d = self.get()) d->OnFileDone(index, std::nullopt);
            });
    }
}

void Download::OnFileDone(size_t index, std::optional<std::string> servedMd5) {
    // A failed load, an unknown index and a checksum mismatch all count as failed. The file still
    // counts as done, so one failure cannot keep the set from finishing.
    if (!servedMd5 || index >= files_.size() ||
        !staging_.Verify(files_[index].path, files_[index].md5, *servedMd5))
        ++filesFailed_;
    ++filesDone_;
    // With three files this reports about 0.33, 0.67 and 1. The size is not 0 here, as an empty
    // set sends no requests.
    Progress(static_cast<float>(filesDone_) / static_cast<float>(files_.size()));
    if (filesDone_ < files_.size()) return;
    // Moved to a local first, so the action may start another DownLoadFiles, which sets
    // filesComplete_ anew.
    if (auto complete = std::move(filesComplete_)) complete();
}

void Download::FinishDownloads() {
    std::vector<std::string> paths;
    paths.reserve(files_.size());
    for (const auto& file : files_) paths.push_back(file.path);
    // One failed file is enough to drop the whole set, so files of two versions are not mixed.
    if (filesFailed_ > 0) {
        Debugger::LogError(StringFormat::Format(
            "Download: {0} of {1} files failed; the update is discarded and runs again at the next start",
            filesFailed_, files_.size()));
        staging_.Discard();
        // Takes back the host version that CheckUpdateFileList had already reported, as the old
        // files stay in use.
        GameConst::SetUpdateListFileVersion(ListVersion(localUpdateList));
    } else if (staging_.Commit(paths)) {
        // Copies loaded before the commit would otherwise hide the new files. The list is stored
        // only after the commit, so an interruption before that leaves the old list and the next
        // start compares again.
        for (const auto& path : paths) AssetManager::RemoveCache(path);
        StoreServerList();
        staging_.DiscardEmptied();
    } else {
        staging_.Discard();
    }
    DownLoadEnd();
}

void Download::StoreServerList() {
    if (!Util::WriteFilesBytes(serverListBytes_, UpdateStaging::CachePath(kUpdateList)))
        Debugger::LogError("Download: the host's update list could not be stored");
    // Releases the bytes whether or not the write worked; a second store would need a new host
    // list.
    serverListBytes_.clear();
}

void Download::DownLoadEnd() {
    // Taken out and cleared before the call, so a second DownLoadEnd does nothing and the action
    // may set a new one. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    Action complete = std::move(OnDownLoadComplete);
    OnDownLoadComplete = nullptr;
    if (complete) complete();
}
