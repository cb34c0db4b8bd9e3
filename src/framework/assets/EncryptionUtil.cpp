/*
 * Scrambles file contents by XOR with a repeating key and derives the hashed on-disk names. XOR
 * undoes itself, so reading and writing share XorWithKey. Readers use a DecryptBuffer, which they
 * start and poll, or the file overload, which works at once; writers use EncryptData, which
 * scrambles and renames or only renames. Each buffer copies the scramble key when it is made,
 * while the name key is read at the moment of the rename.
 */
#include "framework/assets/EncryptionUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "framework/Executor.h"
#include "framework/Util.h"

#ifndef EMBERHOLD_FILE_KEY
#error "EMBERHOLD_FILE_KEY must be set by the build"
#endif

namespace fs = std::filesystem;

namespace {

// Held around MoveToEncryptName, whose exists test and rename are two steps: without it two
// threads could both find the same target free.
std::mutex& RenameLock() {
    static std::mutex lock;
    return lock;
}

// XORs the bytes in place with the key repeated from its first byte. The key is laid over a block a whole
// number of keys and of words long (made once per thread and key), so the loop goes a word at a time with
// no wrap test, short files included.
void XorWithKey(std::string& bytes, std::string_view key) {
    // An empty key has to leave here: the period would be 0 and the outer loop would never
    // advance.
    if (key.empty() || bytes.empty()) return;
    constexpr std::size_t kWord = sizeof(uint64_t);
    thread_local std::string patternKey;
    thread_local std::string pattern;
    if (patternKey != key) {
        patternKey.assign(key);
        pattern.clear();
        // A 5-byte key gives 5 * 8 * 16 = 640 bytes, that is 128 whole keys and 80 whole words, so
        // each new block starts at the key's first byte again.
        const std::size_t period = key.size() * kWord * 16;
        while (pattern.size() < period) pattern.append(key);
    }
    const std::size_t period = pattern.size();
    char* out = bytes.data();
    const std::size_t size = bytes.size();
    for (std::size_t at = 0; at < size; at += period) {
        // With a period of 640, 650 bytes make a full block and one of 10 bytes, which takes one
        // word and then two single bytes.
        const std::size_t block = std::min(period, size - at);
        std::size_t i = 0;
        for (; i + kWord <= block; i += kWord) {
            uint64_t word = 0;
            uint64_t mask = 0;
            // memcpy because the language does not allow reading char storage as a uint64_t
            // through a cast. Both words are loaded in the same byte order, so the result equals a
            // bytewise XOR on any platform.
            std::memcpy(&word, out + at + i, kWord);
            std::memcpy(&mask, pattern.data() + i, kWord);
            word ^= mask;
            std::memcpy(out + at + i, &word, kWord);
        }
        for (; i < block; ++i) out[at + i] = static_cast<char>(out[at + i] ^ pattern[i]);
    }
}

}  // namespace

const std::vector<std::string> EncryptionUtil::NeedEncryptExtensions = {"conf"};

EncryptionUtil::Keys& EncryptionUtil::CurrentKeys() {
    static Keys keys{EMBERHOLD_FILE_KEY, EMBERHOLD_FILE_KEY};
    return keys;
}

const std::string& EncryptionUtil::KEY() {
    return CurrentKeys().name;
}
const std::string& EncryptionUtil::ScrambleKey() {
    return CurrentKeys().scramble;
}

void EncryptionUtil::SetKeys(std::string scrambleKey, std::string nameKey) {
    // Assigns into the one static pair, so references handed out earlier by KEY() and
    // ScrambleKey() show the new text.
    CurrentKeys() = {std::move(scrambleKey), std::move(nameKey)};
}

void EncryptionUtil::ResetKeys() {
    CurrentKeys() = {EMBERHOLD_FILE_KEY, EMBERHOLD_FILE_KEY};
}

bool EncryptionUtil::needEncrypt(std::string_view path) {
    // "a.conf?v=2" is cut to "a.conf" and matches "conf". The comparison is case-sensitive, and a
    // path without a dot is compared whole.
    if (auto q = path.find_last_of('?'); q != std::string_view::npos) path = path.substr(0, q);
    const auto dot = path.find_last_of('.');
    const std::string_view kind = dot == std::string_view::npos ? path : path.substr(dot + 1);
    for (const auto& extension : NeedEncryptExtensions)
        if (kind == extension) return true;
    return false;
}

std::string EncryptionUtil::GetEncryptFilePath(std::string_view path) {
    return HashedName(path, KEY());
}

std::string EncryptionUtil::DefaultKey() {
    return EMBERHOLD_FILE_KEY;
}

std::string EncryptionUtil::HashedName(std::string_view path, std::string_view key) {
    // Tested before the query is cut and anywhere in the path, so "a.json?v=1" comes back whole.
    if (path.find(".json") != std::string_view::npos) return std::string(path);
    if (auto q = path.find_last_of('?'); q != std::string_view::npos) path = path.substr(0, q);
    // "ui/main.conf?v=2" has lost its query here and splits into folder "ui/", name "main" and
    // extension "conf"; the md5 covers "main" plus the key, and the result is "ui/", 32 hex digits
    // and ".conf".
    const auto slash = path.find_last_of('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string_view extension;
    // Searched in the name alone, so the dot in "v1.2/main" is not taken for an extension.
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos) {
        extension = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    std::string salted;
    salted.reserve(name.size() + key.size());
    salted.append(name).append(key);
    std::string result;
    result.reserve(folder.size() + 32 + 1 + extension.size());
    result.append(folder).append(Util::HashToMD5Hex(salted));
    if (!extension.empty()) {
        result += '.';
        result += extension;
    }
    return result;
}

std::string EncryptionUtil::Scramble(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    XorWithKey(out, key);
    return out;
}

std::shared_ptr<EncryptionUtil::DecryptBuffer> EncryptionUtil::GetDecryptData(std::string bytes) {
    return std::make_shared<DecryptBuffer>(std::move(bytes), ScrambleKey());
}

std::optional<std::string> EncryptionUtil::GetDecryptData(const fs::path& file) {
    auto bytes = engine::FileUtil::ReadAll(file);
    if (bytes) XorWithKey(*bytes, ScrambleKey());
    return bytes;
}

EncryptionUtil::DecryptBuffer::DecryptBuffer(std::string enData, std::string key)
    : work_(std::make_shared<Work>()) {
    work_->enData = std::move(enData);
    work_->key = std::move(key);
}

void EncryptionUtil::DecryptBuffer::StartDecrypt() {
    if (started_ || !work_) return;
    started_ = true;
    Executor::Current().Post([work = work_] {
        // Filled completely before it is published.
        work->data = std::move(work->enData);
        XorWithKey(work->data, work->key);
        work->ready.store(true, std::memory_order_release);
    });
}

const std::string* EncryptionUtil::DecryptBuffer::data() const {
    // The acquire pairs with the job's release store: whoever sees ready also sees the finished
    // bytes.
    return work_ && work_->ready.load(std::memory_order_acquire) ? &work_->data : nullptr;
}

std::string EncryptionUtil::DecryptBuffer::TakeData() {
    // Once ready the job touches nothing more, so the bytes can leave without a copy.
    if (!data()) return {};
    // Ready stays set, so data() still returns a pointer afterwards, to a string whose contents
    // have been moved out. Take the bytes once and do not read data() after that.
    return std::move(work_->data);
}

void EncryptionUtil::DecryptBuffer::Dispose() {
    work_.reset();
}

bool EncryptionUtil::MoveToEncryptName(const fs::path& path, std::string& error) {
    // generic_string() writes "/" between the parts, the one separator HashedName splits at.
    const fs::path target = GetEncryptFilePath(path.generic_string());
    std::error_code ec;
    if (fs::exists(target, ec)) {
        error = "Encrypt File Name Exists: sourcePath = " + path.generic_string() +
                ", targetPath :" + target.generic_string();
        return false;
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = "Encrypt File rename failed: " + path.generic_string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool EncryptionUtil::EncryptFileName(const fs::path& path) {
    std::string error;
    bool ok = false;
    {
        // The error text is carried out of this block, so that logging does not hold the lock.
        std::lock_guard guard(RenameLock());
        ok = MoveToEncryptName(path, error);
    }
    if (!ok) engine::Log::Error(error);
    return ok;
}

std::shared_ptr<EncryptionUtil::EncryptBuffer> EncryptionUtil::EncryptData(const fs::path& path) {
    // A null result means only that there is no job to wait for; a failed rename has then been
    // logged already.
    if (!needEncrypt(path.generic_string())) {
        EncryptFileName(path);
        return nullptr;
    }
    auto buffer = std::make_shared<EncryptBuffer>(path, ScrambleKey());
    buffer->StartEncrypt();
    // The buffer's destructor waits for the job, so a caller that drops this result blocks until
    // the file is done.
    return buffer;
}

EncryptionUtil::EncryptBuffer::EncryptBuffer(fs::path path, std::string key)
    : work_(std::make_shared<Work>()) {
    work_->path = std::move(path);
    work_->key = std::move(key);
}

void EncryptionUtil::EncryptBuffer::StartEncrypt() {
    // A valid future marks the job as started, so a second call posts nothing.
    if (done_.valid()) return;
    auto finished = std::make_shared<std::promise<void>>();
    done_ = finished->get_future().share();
    Executor::Current().Post([work = work_, finished] {
        work->Run();
        // Set after Run has returned: a finished wait() therefore makes ok and error readable
        // without a lock.
        finished->set_value();
    });
}

void EncryptionUtil::EncryptBuffer::Work::Run() {
    auto bytes = engine::FileUtil::ReadAll(path);
    if (!bytes) {
        error = "Encrypt File cannot be read: " + path.generic_string();
        return;
    }
    // The contents are replaced before the rename. If the rename then fails, the file under its
    // old name is already scrambled, and a second run would turn it back.
    if (!engine::FileUtil::WriteAtomically(path, Scramble(*bytes, key))) {
        error = "Encrypt File cannot be written: " + path.generic_string();
        return;
    }
    // Taken for the rename alone, so jobs can read and scramble different files side by side.
    const std::lock_guard guard(RenameLock());
    ok = MoveToEncryptName(path, error);
}

bool EncryptionUtil::EncryptBuffer::Wait() {
    // Never started: there is nothing to wait for, and the destructor returns at once.
    if (!done_.valid()) return false;
    done_.wait();
    // The destructor calls Wait again, so reported_ keeps a failure from being logged twice.
    if (!work_->ok && !reported_ && !work_->error.empty()) engine::Log::Error(work_->error);
    reported_ = true;
    return work_->ok;
}
