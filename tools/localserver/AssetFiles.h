#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace localserver {

// What an asset host serves: the files of one folder (a packer's output) under the request path
// "/<prefix>/". A path outside the prefix, or one that climbs out of the folder, names nothing.
class AssetFiles {
public:
    AssetFiles(std::filesystem::path root, std::string prefix);

    // The path below the prefix ("Android/gameflag.json") that a request path names, or nothing.
    std::optional<std::string> Relative(const std::string& requestPath) const;
    // The bytes of a file below the root, or nothing when there is no such regular file.
    std::optional<std::string> Read(const std::string& relative) const;

    const std::filesystem::path& root() const { return root_; }
    const std::string& prefix() const { return prefix_; }

private:
    std::filesystem::path root_;
    std::string prefix_;
};

}  // namespace localserver
