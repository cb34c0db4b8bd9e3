/*
 * Fetches one URL in a routine that runs on the asset manager, and ends the loader through
 * OnComplete or OnError. With a target path the body goes through WriteTarget to disk and the
 * loader reports its md5; without one it stays in memory, unscrambled first when the source's kind
 * asks for it. Both routines hold the loader by shared pointer, so it stays alive across their
 * waits.
 */
#include "framework/assets/AssetRemoteLoader.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/assets/WebRequest.h"
#include "framework/Util.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/DownloadWriter.h"
#include "framework/assets/EncryptionUtil.h"

namespace {

// A download target never climbs out of its folder.
bool HasParentStep(const std::string& path) {
    // Where a backslash is not a separator, the split below would see "..\x" as one harmless name,
    // so it is refused outright.
    if (path.find('\\') != std::string::npos) return true;
    // Whole parts are compared: "a/../b" is refused, "a..b/c" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return true;
    return false;
}

}  // namespace

std::string AssetRemoteLoader::RequestUrl(const std::string& source) {
    // The hashed name drops the query: "x/a.bin?v=2" becomes "x/", the hash and ".bin", then
    // "?v=2" is put back. A ".json" path keeps its query, and the second test stops it from being
    // added twice.
    std::string url = EncryptionUtil::GetEncryptFilePath(source);
    const auto query = source.find('?');
    if (query != std::string::npos && url.find('?') == std::string::npos) url += source.substr(query);
    return url;
}

void AssetRemoteLoader::LoadAsync() {
    // The routine needs a manager to run on; without one the loader fails at once instead of
    // staying unfinished.
    auto owner = manager.get();
    if (!owner) {
        engine::Log::Error("AssetRemoteLoader: no asset manager to run " + sourcePath);
        OnError();
        return;
    }
    owner->StartRoutine(RemoteLoadFromFile(std::static_pointer_cast<AssetRemoteLoader>(shared_from_this())));
}

engine::Routine AssetRemoteLoader::WriteTarget(std::shared_ptr<AssetRemoteLoader> self,
                                               std::string received) {
    // pending() is read before this body is handed off: with 0 to 2 writes open the loader parks,
    // from 3 on it keeps its running place and so holds back the next download.
    DownloadWriter& writer = AssetManager::downloadWriter();
    // The body is in: while its file is checked and written the loader holds no running place, so the next
    // download starts at once; a few bodies at most wait for the disk.
    if (writer.pending() < AsynLoaderQueue::ActiveCount) AssetManager::ParkLoader(*self);
    const std::string file = EncryptionUtil::GetEncryptFilePath(*self->targetPath);
    // Hashing changes only the last part of the path, and ".json" paths not at all, so a ".." in
    // the folder would still be there.
    if (HasParentStep(file)) {
        engine::Log::Error("AssetRemoteLoader: refused to write outside its folder: " + file);
        self->OnError();
        co_return;
    }
    const std::filesystem::path full = Util::PersistentPath(file);
    if (full.empty() || !Util::CreateDirectory(full)) {
        self->OnError();
        co_return;
    }
    std::error_code ec;
    if (std::filesystem::exists(full, ec)) engine::Log::Info("delete exist file = " + full.string());
    const auto job = writer.Write(full, std::move(received));
    while (!job->done()) co_await engine::EndOfFrame{};
    if (!job->written()) {
        engine::Log::Error("AssetRemoteLoader: could not write " + full.string());
        self->OnError();
        co_return;
    }
    self->md5 = job->md5();
    self->OnComplete();
}

engine::Routine AssetRemoteLoader::RemoteLoadFromFile(std::shared_ptr<AssetRemoteLoader> self) {
    const std::string url = RequestUrl(self->sourcePath);
    engine::Log::Info("RemoteAssetBundle sourcePath :" + self->sourcePath);
    engine::Log::Info("RemoteAssetBundle encodePath :" + url);
    auto request = engine::WebRequest::Get(url);
    co_await engine::WaitForRequest{request};
    if (!request->error().empty()) {
        engine::Log::Error("load file faild = " + self->sourcePath + " (" + request->error() + ")");
        self->OnError();
        co_return;
    }
    if (self->targetPath) {
        // WriteTarget ends the loader on each of its paths, so nothing after it may call
        // OnComplete or OnError again.
        co_await WriteTarget(self, request->TakeBytes());
        co_return;
    }
    if (EncryptionUtil::needEncrypt(self->sourcePath)) {
        self->bytes = request->bytes();
        co_await Unscramble(self, request->bytes(), self->sourcePath);
        co_return;
    }
    self->bundle = request->assetBundle();
    if (!self->bundle) self->text = request->text();
    self->bytes = request->bytes();
    self->OnComplete();
}

void AssetRemoteLoader::Reset() {
    AssetLoader::Reset();
    sourcePath.clear();
    targetPath.reset();
}
