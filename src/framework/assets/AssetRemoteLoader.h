#pragma once

#include <optional>
#include <string>

#include "framework/assets/AssetLoader.h"

// Downloads a file by URL, into a file under its hashed name (reporting the md5 of the bytes as served) or
// into memory.
class AssetRemoteLoader : public AssetLoader {
public:
    void LoadAsync() override;
    void Reset() override;

    std::string sourcePath;
    // A file path (its hashed name is written), or none to keep the download in memory.
    std::optional<std::string> targetPath;

    // The URL actually fetched: the hashed name with the source's query put back.
    static std::string RequestUrl(const std::string& sourcePath);

private:
    static engine::Routine RemoteLoadFromFile(std::shared_ptr<AssetRemoteLoader> self);
    // Writes the body to the target's hashed name on the download writer and finishes the loader.
    static engine::Routine WriteTarget(std::shared_ptr<AssetRemoteLoader> self, std::string received);
};
