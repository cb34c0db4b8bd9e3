#pragma once

#include <filesystem>
#include <string>

namespace localserver {

// The asset host's folder for a content source folder, made in a private temporary folder that goes with
// this: the packer's output of the sources under "Android/v<version>/", and beside it the host's version
// file and feature flags, both taken from the sources' built-in resources ("resources/version.txt",
// "resources/gameflag.txt"), so the host agrees with the app built from the same sources. Throws when the
// sources do not pack.
class ContentSite {
public:
    explicit ContentSite(const std::filesystem::path& content);
    ~ContentSite();
    ContentSite(const ContentSite&) = delete;
    ContentSite& operator=(const ContentSite&) = delete;

    // What the asset host serves.
    const std::filesystem::path& root() const { return root_; }
    // The packed content itself, also what an app built from these sources carries as streaming assets.
    std::filesystem::path packed() const;
    // The app version of the sources ("1.0.0").
    const std::string& version() const { return version_; }

private:
    std::filesystem::path root_;
    std::string version_;
};

}  // namespace localserver
