#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The scramble of ".conf" containers (XOR with a repeating key) and the hashed on-disk names of bundles.
// Both keys are settings (the build's EMBERHOLD_FILE_KEY unless replaced) and are never written to the log.
class EncryptionUtil {
public:
    // Unscrambles a copy of the bytes through the executor; the main thread polls `data()`.
    class DecryptBuffer {
    public:
        DecryptBuffer(std::string enData, std::string key);
        DecryptBuffer(const DecryptBuffer&) = delete;
        DecryptBuffer& operator=(const DecryptBuffer&) = delete;

        // Hands the unscrambling to the executor; a second call does nothing.
        void StartDecrypt();
        // The unscrambled bytes once they are all there; nullptr before.
        const std::string* data() const;
        // Hands the unscrambled bytes over once they are all there (empty before), keeping none.
        std::string TakeData();
        // Forgets both buffers; a job still running finishes on its own and its result is dropped.
        void Dispose();

    private:
        // What the job reads and writes; shared with it, so that nothing it touches goes before it ends.
        struct Work {
            std::string enData;
            std::string key;  // a copy, so the job reads nothing shared
            std::string data;
            std::atomic<bool> ready{false};
        };
        std::shared_ptr<Work> work_;
        bool started_ = false;
    };

    // Writer's side: scrambles one file in place through the executor and then renames it to its on-disk
    // name.
    class EncryptBuffer {
    public:
        EncryptBuffer(std::filesystem::path path, std::string key);
        ~EncryptBuffer() { Wait(); }
        EncryptBuffer(const EncryptBuffer&) = delete;
        EncryptBuffer& operator=(const EncryptBuffer&) = delete;

        void StartEncrypt();
        // Waits for the job and logs its failure, if any, on the calling thread. True when it succeeded.
        bool Wait();
        const std::string& error() const { return work_->error; }

    private:
        struct Work {
            std::filesystem::path path;
            std::string key;
            std::string error;
            bool ok = false;
            // Scrambles and renames on the calling thread; false with `error` set when a step failed.
            void Run();
        };
        std::shared_ptr<Work> work_;
        std::shared_future<void> done_;
        bool reported_ = false;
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
