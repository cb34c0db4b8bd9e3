#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/EncryptionUtil.h"
#include "support/TempFolder.h"
#include "support/assets/AssetHost.h"
#include "support/assets/PackedContent.h"

namespace assettest {

// What the start-up update talks to: a loopback asset host whose folder holds any number of host bases
// ("h0/", "h1/" ...), each with its version file, feature flags and packed content under Android/, and the
// built-in resources folder with the app's own "version" and "gameflag" texts.
class UpdateSite {
public:
    explicit UpdateSite(std::string appVersion = "1.0.0") : appVersion_(std::move(appVersion)) {
        host_ = std::make_unique<AssetHost>(hosted_.path(), "res");
    }

    AssetHost& host() { return *host_; }
    const std::string& appVersion() const { return appVersion_; }
    // The base URL of host base `i`, ending in "/".
    std::string Base(int i) const { return host_->baseUrl() + "h" + std::to_string(i) + "/"; }
    // A path below the host's prefix for request counts and behaviours: "h0/Android/gameflag.json".
    static std::string Relative(int i, const std::string& below) {
        return "h" + std::to_string(i) + "/Android/" + below;
    }
    std::string VersionFile() const { return "version_V" + appVersion_ + ".json"; }
    // Where a packed file is fetched from, by its relative path ("data/ui/a.ui") under its stored name.
    std::string ContentPath(int i, const std::string& path) const {
        return Relative(i, "v" + appVersion_ + "/" + EncryptionUtil::GetEncryptFilePath(path));
    }

    // The version entry the app reads: store version, cache-wipe number and store link.
    static std::string GameInfo(const std::string& storeVersion, int wipe,
                                const std::string& link = "market://details?id=emberhold") {
        return "version=" + storeVersion + ";unzipAssetVersion=" + std::to_string(wipe) +
               ";downloadUrl=" + link;
    }
    std::string GameInfoKey() const { return "gameInfo_V" + appVersion_ + "_platform_1"; }

    void PublishVersionFile(int i, const std::string& text) const {
        hosted_.Write(Relative(i, VersionFile()), text);
    }
    void PublishVersion(int i, const std::string& gameInfo) const {
        PublishVersionFile(i, "{\"" + GameInfoKey() + "\":\"" + gameInfo + "\"}");
    }
    void PublishFlags(int i, const std::string& text) const {
        hosted_.Write(Relative(i, "gameflag.json"), text);
    }
    // Packs the sources as host base `i`'s content; an earlier content of that base is replaced.
    pack::PackResult PublishContent(int i, const PackedContent& content, int major, int minor) const {
        const auto folder = hosted_.path() / Relative(i, "v" + appVersion_);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        pack::PackOptions options;
        options.major = major;
        options.minor = minor;
        return content.PackInto(folder, options);
    }
    // The bytes host base `i` serves for a relative path.
    std::string Served(int i, const std::string& path) const {
        return testing_support::TempFolder::Read(hosted_.path() / ContentPath(i, path));
    }
    // Replaces the bytes a host serves for a path, leaving its list as it was.
    void Tamper(int i, const std::string& path, const std::string& bytes) const {
        hosted_.Write(ContentPath(i, path), bytes);
    }

    // The app's built-in "version" text naming the given host bases in order of trial.
    void WriteBuiltinVersion(const std::vector<int>& hosts, const std::string& gameInfo) const {
        std::string text = "{\"applicationVersion\":\"" + appVersion_ +
                           "\",\"ResouceUrlCount\":" + std::to_string(hosts.size());
        for (size_t n = 0; n < hosts.size(); ++n)
            text += ",\"ResouceUrl_" + std::to_string(n) + "\":\"" + Base(hosts[n]) + "\"";
        text += ",\"" + GameInfoKey() + "\":\"" + gameInfo + "\"}";
        resources_.Write("version.txt", text);
    }
    void WriteBuiltinFlags(const std::string& text) const { resources_.Write("gameflag.txt", text); }
    // The built-in resources folder; the confirm dialog's layout is copied from the sample content.
    const std::filesystem::path& resources() const { return resources_.path(); }
    void CopyLayouts(const std::filesystem::path& sampleResources) const {
        std::filesystem::copy(
            sampleResources / "ui", resources_.path() / "ui",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string appVersion_;
    testing_support::TempFolder hosted_;
    testing_support::TempFolder resources_;
    std::unique_ptr<AssetHost> host_;
};

}  // namespace assettest
