#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The scramble of ".conf" containers (XOR with a repeating key) and the hashed on-disk names of bundles.
// Both keys are settings (the build's EMBERHOLD_FILE_KEY unless replaced) and are never written to the log.
class EncryptionUtil {
public:
    // Unscrambles a copy of the bytes on a worker; the main thread polls `data()`.
    class DecryptBuffer {
    public:
        DecryptBuffer(std::string enData, std::string key)
            : _enData(std::move(enData)), key_(std::move(key)) {}
        ~DecryptBuffer() { Dispose(); }
        DecryptBuffer(const DecryptBuffer&) = delete;
        DecryptBuffer& operator=(const DecryptBuffer&) = delete;

        // Hands DoDecrypt to a worker; a second call does nothing.
        void StartDecrypt();
        // Unscrambles on the calling thread (the worker's job).
        void DoDecrypt();
        // The unscrambled bytes once the worker has finished them all; nullptr before.
        const std::string* data() const { return ready_.load(std::memory_order_acquire) ? &data_ : nullptr; }
        // Waits for a running worker, then forgets both buffers.
        void Dispose();

    private:
        std::string _enData;
        std::string key_;  // a copy, so the worker reads nothing shared
        std::string data_;
        std::atomic<bool> ready_{false};
        std::jthread worker_;
    };

    // Writer's side: scrambles one file in place on a worker and then renames it to its on-disk name.
    class EncryptBuffer {
    public:
        EncryptBuffer(std::filesystem::path path, std::string key)
            : _path(std::move(path)), key_(std::move(key)) {}
        ~EncryptBuffer() { Wait(); }
        EncryptBuffer(const EncryptBuffer&) = delete;
        EncryptBuffer& operator=(const EncryptBuffer&) = delete;

        void StartEncrypt();
        // Scrambles and renames on the calling thread; false with `error()` set when a step failed.
        bool DoEncrypt();
        // Waits for the worker and logs its failure, if any, on the calling thread. True when it succeeded.
        bool Wait();
        const std::string& error() const { return error_; }

    private:
        std::filesystem::path _path;
        std::string key_;
        std::string error_;
        bool ok_ = false;
        bool reported_ = false;
        std::jthread worker_;
    };

    struct PathInfo {
        std::string sourcePath;
        std::string targetPath;
    };

    static const std::vector<std::string> NeedEncryptExtensions;

    // The name-hashing key and the scramble key (settings; tests and other builds may replace them).
    static const std::string& KEY();
    static const std::string& ScrambleKey();
    static void SetKeys(std::string scrambleKey, std::string nameKey);
    static void ResetKeys();

    // Whether the path's kind (after the final ".", query cut off) is scrambled.
    static bool needEncrypt(std::string_view path);
    // Folder + md5(base name + KEY) + "." + extension; paths holding ".json" stay as they are.
    static std::string GetEncryptFilePath(std::string_view path);
    // The same name under another key (the packer writes with the key it is given).
    static std::string HashedName(std::string_view path, std::string_view key);
    // The build's key, before any SetKeys.
    static std::string DefaultKey();
    // A buffer over scrambled bytes, not started.
    static std::shared_ptr<DecryptBuffer> GetDecryptData(std::string bytes);
    // A file's bytes unscrambled on the calling thread; nothing when it cannot be read.
    static std::optional<std::string> GetDecryptData(const std::filesystem::path& file);
    // The scramble itself (both directions).
    static std::string Scramble(std::string_view bytes, std::string_view key);

    // Writer's side: scrambles a "conf" file (on a worker, returned so the caller can wait) and renames it,
    // or only renames any other file (returns nothing).
    static std::shared_ptr<EncryptBuffer> EncryptData(const std::filesystem::path& path);
    // Writer's side: renames a file to its on-disk name, unless a file already has that name.
    static bool EncryptFileName(const std::filesystem::path& path);

private:
    struct Keys {
        std::string scramble;
        std::string name;
    };
    static Keys& CurrentKeys();
    static bool MoveToEncryptName(const std::filesystem::path& path, std::string& error);
};
