/*
 * Keeps an update's downloads in one flat folder under hashed names until renames put them on
 * their cache paths. The expected order is Begin, a download to each Target, Verify for each path,
 * Commit, then DiscardEmptied; Discard is for giving an update up. The object has no fields:
 * locations are worked out again from the relative path. What is shared is a process-wide count of
 * begun updates, whose lock keeps a delayed folder removal away from a later update.
 */
#include "framework/update/UpdateStaging.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "framework/Executor.h"
#include "framework/Util.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/assets/PathTools.h"

namespace {

// Digests match whatever the case of their hex letters. The size test comes first because
// std::equal would otherwise read past a shorter `b`; unsigned char keeps negative values out of
// tolower.
bool SameHex(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Begins counted, so that an emptied folder removed off the main thread is left alone once another update
// has begun in it.
struct Begun {
    std::mutex lock;
    std::uint64_t count = 0;
};

// Shared ownership lets a posted task keep the counter and its lock alive, even past the
// destruction of this static.
const std::shared_ptr<Begun>& Begins() {
    static const auto begins = std::make_shared<Begun>();
    return begins;
}

}  // namespace

std::filesystem::path UpdateStaging::Folder() {
    return std::filesystem::path(PathTools::persistentDataPath()) / kFolderName;
}

std::filesystem::path UpdateStaging::CachePath(std::string_view path) {
    return std::filesystem::path(
        EncryptionUtil::GetEncryptFilePath(PathTools::persistentDataPath() + std::string(path)));
}

// The file as it lies on disk, for Verify and Commit. Target gives out the name before this
// mapping, because the loader applies it itself.
std::filesystem::path UpdateStaging::StagedPath(std::string_view path) {
    return std::filesystem::path(EncryptionUtil::GetEncryptFilePath(StagedTarget(path)));
}

std::string UpdateStaging::StagedTarget(std::string_view path) {
    // Flat, named by the whole path: taking the folder away then removes no folders below it, each of which
    // can cost the file system milliseconds.
    return Folder().string() + "/" + Util::HashToMD5Hex(path);
}

void UpdateStaging::Begin() {
    // Held until the folder exists again, so a posted removal runs wholly before this or
    // afterwards, when it finds a changed count. Discard takes no lock and can be called under it.
    const std::lock_guard lock(Begins()->lock);
    ++Begins()->count;
    Discard();
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (ec) engine::Log::Error("UpdateStaging: cannot create " + Folder().string() + ": " + ec.message());
}

std::string UpdateStaging::Target(std::string_view path) const {
    return StagedTarget(path);
}

bool UpdateStaging::Verify(std::string_view path, std::string_view md5, std::string_view servedMd5) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(StagedPath(path), ec)) {
        engine::Log::Error("UpdateStaging: " + std::string(path) + " did not arrive");
        return false;
    }
    // An empty served digest is refused on its own, since two empty texts would compare as equal.
    if (servedMd5.empty() || !SameHex(servedMd5, md5)) {
        engine::Log::Error("UpdateStaging: " + std::string(path) + " arrived with md5 " +
                           std::string(servedMd5) + ", the list says " + std::string(md5));
        return false;
    }
    return true;
}

bool UpdateStaging::Commit(const std::vector<std::string>& paths) const {
    bool ok = true;
    for (const auto& path : paths) {
        const std::filesystem::path from = StagedPath(path);
        const std::filesystem::path to = CachePath(path);
        std::error_code ec;
        std::filesystem::create_directories(to.parent_path(), ec);
        // The parent folder has to exist first, as rename creates none. An existing file at the
        // destination is replaced.
        if (!ec) std::filesystem::rename(from, to, ec);
        if (ec) {
            engine::Log::Error("UpdateStaging: cannot install " + path + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

void UpdateStaging::DiscardEmptied() const {
    const std::shared_ptr<Begun> begins = Begins();
    std::uint64_t count = 0;
    {
        const std::lock_guard lock(begins->lock);
        count = begins->count;
    }
    // The task captures no `this`, so it may outlive the object. If the count was 3 here and a
    // Begin makes it 4 before the task runs, the task leaves the folder alone.
    Executor::Current().Post([begins, count, folder = Folder()] {
        const std::lock_guard lock(begins->lock);
        if (begins->count != count) return;
        // Empty only: removing it cannot take a file. A failure leaves an empty folder for the next Begin.
        std::error_code ec;
        std::filesystem::remove(folder, ec);
    });
}

void UpdateStaging::Discard() const {
    std::error_code ec;
    // A folder that does not exist is no error here, so discarding twice logs nothing.
    std::filesystem::remove_all(Folder(), ec);
    if (ec) engine::Log::Error("UpdateStaging: cannot remove " + Folder().string() + ": " + ec.message());
}
