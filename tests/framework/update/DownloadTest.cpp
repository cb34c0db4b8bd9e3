#include <gtest/gtest.h>

#include <fstream>

#include "engine/PlayerPrefs.h"
#include "framework/update/DownloadTestBase.h"

namespace {

constexpr const char* kList = "data/conf/updatefilelist.conf";
const std::vector<std::string> kChanged = {"data/conf/prop.conf", "data/conf/verfile.conf", "data/ui/window/main.ui",
                                           "data/ui/window/shop.ui"};

class DownloadTest : public DownloadTestBase {
protected:
    // Host base 0 is down; base 1 serves version 1.1 of the content.
    void PublishUpdate() {
        site.host().Fail(assettest::UpdateSite::Relative(0, site.VersionFile()));
        site.PublishVersion(1, assettest::UpdateSite::GameInfo("1.0.0", 1));
        HostContent(hosted);
        const auto packed = site.PublishContent(1, hosted, 1, 1);
        ASSERT_TRUE(packed.ok);
        site.WriteBuiltinVersion({0, 1}, assettest::UpdateSite::GameInfo("1.0.0", 1));
    }
    int ContentRequests() {
        int total = 0;
        for (const auto& path : kChanged) total += site.host().requests(site.ContentPath(1, path));
        return total + site.host().requests(site.ContentPath(1, "data/ui/window/bag.ui"));
    }
    assettest::PackedContent hosted;
};

}  // namespace

TEST_F(DownloadTest, FirstStartInstallsWhatChangedAndTheNextStartFetchesNothing) {
    PublishUpdate();
    // Leftovers of an older install: folders go, a file lying in the persistent folder stays.
    std::filesystem::create_directories(tempPath() / "ImageCache");
    std::ofstream(tempPath() / "ImageCache" / "old") << "x";
    std::ofstream(tempPath() / "keep.txt") << "x";

    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameConst::ResouceUrl(), site.Base(1)) << "the second host answered";
    EXPECT_FALSE(std::filesystem::exists(tempPath() / "ImageCache"));
    EXPECT_TRUE(std::filesystem::exists(tempPath() / "keep.txt"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("unzipAssetVersion", -1), 1);
    EXPECT_EQ(GameConst::UpdateListFileVersion(), "1.1");

    ASSERT_EQ(progress().size(), 2u + kChanged.size()) << "0 twice, then one step per file";
    for (size_t i = 0; i < kChanged.size(); ++i)
        EXPECT_FLOAT_EQ(progress()[2 + i], static_cast<float>(i + 1) / static_cast<float>(kChanged.size()));

    // Exactly the changed files, byte for byte as served, and the host's list stored last.
    const auto installed = Installed();
    EXPECT_EQ(installed.size(), kChanged.size() + 1);
    for (const auto& path : kChanged) {
        ASSERT_TRUE(IsInstalled(path)) << path;
        EXPECT_EQ(InstalledFile(path), site.Served(1, path)) << path;
    }
    EXPECT_EQ(InstalledFile(kList), site.Served(1, kList));
    EXPECT_EQ(site.host().requests(site.ContentPath(1, "data/ui/window/bag.ui")), 0) << "unchanged file fetched";
    EXPECT_FALSE(std::filesystem::exists(UpdateStaging::Folder()));

    // The installed files are what the loaders read now.
    Answer main;
    Request("window/main.ui", main);
    ASSERT_TRUE(RunUntil([&] { return main.done(); }));
    ASSERT_EQ(main.completes, 1);
    EXPECT_EQ(main.info->GetBundleObject<engine::GameObject>()->name(), "Main2");

    const int fetched = ContentRequests();
    Restart();
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(ContentRequests(), fetched) << "the second start downloads nothing";
    EXPECT_EQ(Installed(), installed);
    EXPECT_TRUE(std::filesystem::exists(tempPath() / "keep.txt"));
}
