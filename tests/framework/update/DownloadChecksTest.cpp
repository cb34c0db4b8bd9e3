/*
 * Checks the gates an update passes before and while it downloads. The first tests call one check
 * of a bare Download component and see whether its continuation runs, which dialog shows and what
 * is left on disk. The later ones publish a hand-written update list on the loopback host and let
 * a whole start run to its completion. UIManager, PlayerPrefs and the opened links are shared by
 * the process, so loops clear them, or compare with a count taken before, for each case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/PlayerPrefs.h"
#include "framework/Util.h"
#include "framework/update/DownloadTestBase.h"
#include "pack/Packer.h"

namespace {

class DownloadChecksTest : public DownloadTestBase {
protected:
    // Hands the component back without stepping a frame, so a test can set its public fields and
    // then call a single check itself.
    Download& Made() {
        Download& download = engine::GameObject::Create("update").AddComponent<Download>();
        return download;
    }
};

}  // namespace

// The store test compares (major, minor, build) in order; only an app older than the store is sent there.
TEST_F(DownloadChecksTest, OnlyAnOlderAppIsSentToTheStore) {
    struct Case {
        const char* app;
        const char* store;
        bool prompt;
        bool goesOn;
    };
    // Parts compare as numbers: 1.9.9 is older than 1.10.0 because 9 < 10, though as text it would
    // sort after it. An earlier part outweighs the later ones, so 2.0.0 is newer than 1.99.99. A
    // store version that isn't three numbers gives neither a prompt nor a way on.
    for (const Case c : {Case{"1.2.3", "1.2.4", true, false}, Case{"1.2.3", "1.2.3", false, true},
                         Case{"1.3.0", "1.2.5", false, true}, Case{"1.9.9", "1.10.0", true, false},
                         Case{"2.0.0", "1.99.99", false, true}, Case{"1.2.3", "1.2", false, false},
                         Case{"1.2.3", "1.x.3", false, false}, Case{"1.2.3", "", false, false}}) {
        SCOPED_TRACE(std::string(c.app) + " against " + c.store);
        // A prompt left open by the case before would otherwise count as this case's prompt.
        UIManager::Instance().Clear();
        ASSERT_TRUE(Device::SetGameVersion(c.app));
        Download& download = Made();
        download.appVersion = c.store;
        engine::Log::Capture log;
        bool next = false;
        download.CheckAppVersion([&] { next = true; });
        EXPECT_EQ(next, c.goesOn);
        EXPECT_EQ(UIManager::Instance().isUIShow<UIConfirmTip>(), c.prompt);
        // The same message is expected for 1.x.3, which does have three parts, so its text doesn't
        // tell a wrong count from a part that is no number.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "split_ length is not equal 3  ,"),
                  !c.prompt && !c.goesOn);
        if (c.prompt) {
            ASSERT_NE(Dialog(), nullptr);
            EXPECT_EQ(Dialog()->titleText()->text(), "NEW VERSION");
            EXPECT_EQ(Dialog()->messageText()->text(),
                      "Please click the UPDATE button for updating the lastest version.");
        }
    }
}

TEST_F(DownloadChecksTest, TheStoreLinkOpensOnlyAsAWebOrStoreLink) {
    for (const auto& [link, opens] :
         std::vector<std::pair<std::string, bool>>{{"market://details?id=emberhold", true},
                                                   {"https://store.example/emberhold", true},
                                                   {"HTTP://store.example/", true},
                                                   {"javascript:alert(1)", false},
                                                   {"file:///etc/passwd", false},
                                                   {"", false}}) {
        SCOPED_TRACE(link);
        // Opened links pile up over the cases, so each case looks at the growth by one or none.
        const size_t before = engine::Application::openedUrls().size();
        Download::OpenDownloadUrl(link);
        EXPECT_EQ(engine::Application::openedUrls().size(), before + (opens ? 1 : 0));
    }
}

TEST_F(DownloadChecksTest, TheCacheIsWipedWhenTheServerNumberIsNewer) {
    struct Case {
        int stored;  // -1: never stored
        int server;
        bool wipes;
    };
    // Only a server number above the stored one wipes: 3 against 4 does, 5 against 4 doesn't. A
    // number that was never stored counts as older even than 0.
    for (const Case c : {Case{-1, 0, true}, Case{3, 4, true}, Case{4, 4, false}, Case{5, 4, false}}) {
        SCOPED_TRACE(c.stored);
        // The -1 case needs the key to be absent, not left over from an earlier case.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) Util::SetInt("unzipAssetVersion", c.stored);
        std::filesystem::create_directories(tempPath() / "data" / "ui");
        std::ofstream(tempPath() / "data" / "ui" / "a.ui") << "x";
        std::ofstream(tempPath() / "top.txt") << "x";
        Download& download = Made();
        download.unzipAssetVersion = c.server;
        int next = 0;
        download.CheckUnzipAssetVersion([&] { ++next; });
        // The continuation runs once whether or not the cache was wiped.
        EXPECT_EQ(next, 1);
        EXPECT_EQ(std::filesystem::exists(tempPath() / "data"), !c.wipes);
        EXPECT_TRUE(std::filesystem::exists(tempPath() / "top.txt"));
        // After a wipe the server's number is stored, so the same number doesn't wipe again.
        // Without a wipe the stored number stays, even the higher 5.
        EXPECT_EQ(Util::GetInt("unzipAssetVersion"), c.wipes ? c.server : c.stored);
    }
}

// Host lists written by hand: sizes, versions and paths the packer would never write.
class UpdateListTest : public DownloadTestBase {
protected:
    // The host and the app state the same app version, so the store check lets each start through
    // to the list. The carrier network is what makes the size prompt possible.
    void SetUp() override {
        DownloadTestBase::SetUp();
        site.PublishVersion(0, assettest::UpdateSite::GameInfo("1.0.0", 1));
        site.WriteBuiltinVersion({0}, assettest::UpdateSite::GameInfo("1.0.0", 1));
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // Packs the text into the conf form with the default key and puts it in place of the served
    // list, so a test controls the JSON that the update reads.
    void PublishList(const std::string& json) {
        std::string error;
        const auto conf =
            pack::Packer::MakeConf("updatefilelist.json", json, EncryptionUtil::DefaultKey(), error);
        ASSERT_TRUE(conf) << error;
        site.Tamper(0, "data/conf/updatefilelist.conf", *conf);
    }
    // Nothing is escaped here, so path and md5 must already be valid inside a JSON string.
    static std::string Entry(const std::string& path, const std::string& md5, int size) {
        return R"({"path":")" + path + R"(","md5":")" + md5 + R"(","size":)" + std::to_string(size) + "}";
    }
    int Asked(const std::string& path) { return site.host().requests(site.ContentPath(0, path)); }
};

TEST_F(UpdateListTest, AnUpdateOfAtLeast5001OffWifiAsksFirst) {
    // The sizes of all entries are added up: 4999 + 1 = 5000 goes ahead unasked, 5000 + 1 = 5001
    // asks.
    for (const auto& [size, prompt] : std::vector<std::pair<int, bool>>{{5000, false}, {5001, true}}) {
        SCOPED_TRACE(size);
        Restart();
        // Set again because Restart resets the engine runtime.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        // The host's counters outlive Restart, so the second case starts from what the first one
        // asked for.
        const int asked = Asked("data/ui/window/new.ui");
        PublishList(R"({"major":1,"minor":1,"patchList":[)" + Entry("data/ui/window/new.ui", "00", size - 1) +
                    "," + Entry("data/ui/window/other.ui", "11", 1) + "]}");
        StartUpdate();
        ASSERT_TRUE(
            HostUntil([&] { return completions > 0 || UIManager::Instance().isUIShow<UIConfirmTip>(); }));
        ASSERT_EQ(UIManager::Instance().isUIShow<UIConfirmTip>(), prompt);
        if (!prompt) continue;
        EXPECT_EQ(Dialog()->titleText()->text(), "NEW UPDATE");
        EXPECT_EQ(Dialog()->messageText()->text(), "New updates are 5001Mb. Click OK to start downloading.");
        // Gives a download that wrongly starts behind the open dialog time to show up in the
        // count.
        Frames(30);
        EXPECT_EQ(Asked("data/ui/window/new.ui"), asked) << "nothing downloads before OK";
        Dialog()->OnConfirm();
        ASSERT_TRUE(RunUntilComplete());
        // Nothing is published under these paths, so the test counts the request and doesn't
        // expect an installed file.
        EXPECT_EQ(Asked("data/ui/window/new.ui"), asked + 1);
    }
}

TEST_F(UpdateListTest, EqualListVersionsCompareNothing) {
    // Version 1.0 is also what the app ships. The listed file is new to the app, yet the equal
    // version alone keeps it from being requested.
    PublishList(R"({"major":1,"minor":0,"patchList":[)" + Entry("data/ui/window/new.ui", "00", 1) + "]}");
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(Asked("data/ui/window/new.ui"), 0);
    EXPECT_FALSE(IsInstalled("data/conf/updatefilelist.conf")) << "the host list is not written";
}

TEST_F(UpdateListTest, ANewerListWithoutChangedFilesIsStored) {
    PublishList(R"({"major":1,"minor":5,"patchList":[]})");
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_TRUE(IsInstalled("data/conf/updatefilelist.conf"));
    EXPECT_EQ(GameConst::UpdateListFileVersion(), "1.5");
}

TEST_F(UpdateListTest, HostileOrBrokenListsChangeNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "not a list"},
        {"wrong types", R"({"major":"one","minor":1,"patchList":[]})"},
        {"hostile paths", R"({"major":1,"minor":1,"patchList":[)" + Entry("../../escape.ui", "00", 1) + "," +
                              Entry("/etc/passwd", "00", 1) + "," + Entry("data/ui/../../x.ui", "00", 1) +
                              "]}"},
    };
    for (const auto& [name, json] : cases) {
        SCOPED_TRACE(name);
        Restart();
        PublishList(json);
        StartUpdate();
        ASSERT_TRUE(RunUntilComplete());
        EXPECT_EQ(completions, 1);
        // Both outcomes are accepted: the list is refused as a whole, or its entries are dropped
        // and only the list is stored.
        EXPECT_TRUE(Installed().empty() ||
                    (Installed().size() == 1 && IsInstalled("data/conf/updatefilelist.conf")));
        EXPECT_FALSE(std::filesystem::exists(tempPath().parent_path() / "escape.ui"));
        // data/ui/../../x.ui resolves to x.ui directly in the persistent folder, outside data/,
        // where Installed() wouldn't see it.
        EXPECT_FALSE(std::filesystem::exists(tempPath() / "x.ui"));
    }
}
