/*
 * Runs whole start-up updates against the loopback host and judges them by the installed bytes,
 * the version of the stored list and the number of requests the host saw. A test publishes first,
 * then starts the update and waits for its completion; Restart then plays the next start of the
 * app on the same persistent folder. The host's files and request counts outlive a Restart, so
 * later starts are compared with earlier counts. Timeouts are measured on engine time, which the
 * tests advance themselves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/PlayerPrefs.h"
#include "framework/update/DownloadTestBase.h"

namespace {

constexpr const char* kList = "data/conf/updatefilelist.conf";
// The files that differ between the app's 1.0 and the host's 1.1. HostContent names three of them;
// data/conf/verfile.conf comes on top. The bag window is missing because its content is the same
// in both.
const std::vector<std::string> kChanged = {"data/conf/prop.conf", "data/conf/verfile.conf",
                                           "data/ui/window/main.ui", "data/ui/window/shop.ui"};

class DownloadTest : public DownloadTestBase {
protected:
    // Host base 0 is down; base 1 serves version 1.1 of the content.
    void PublishUpdate() {
        site.host().Fail(assettest::UpdateSite::Relative(0, site.VersionFile()));
        site.PublishVersion(1, assettest::UpdateSite::GameInfo("1.0.0", 1));
        HostContent(hosted);
        const auto packed = site.PublishContent(1, hosted, 1, 1);
        // A fatal assertion leaves only this helper: the built-in version isn't written then, but
        // the calling test goes on.
        ASSERT_TRUE(packed.ok);
        site.WriteBuiltinVersion({0, 1}, assettest::UpdateSite::GameInfo("1.0.0", 1));
    }
    // Counts the unchanged bag window as well, so a needless fetch of it shows too. The list
    // itself is left out, which lets a later start ask for it again without upsetting the
    // comparison.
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
    // The default of -1 tells a number that was never stored from a stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("unzipAssetVersion", -1), 1);
    EXPECT_EQ(GameConst::UpdateListFileVersion(), "1.1");

    // With four files that is 2 + 4 = 6 values: 0, 0, 0.25, 0.5, 0.75 and 1.
    ASSERT_EQ(progress().size(), 2u + kChanged.size()) << "0 twice, then one step per file";
    for (size_t i = 0; i < kChanged.size(); ++i)
        EXPECT_FLOAT_EQ(progress()[2 + i], static_cast<float>(i + 1) / static_cast<float>(kChanged.size()));

    // Exactly the changed files, byte for byte as served, and the host's list stored last.
    const auto installed = Installed();
    // The four files and the list make five; a sixth entry would mean something unlisted was
    // written under data/.
    EXPECT_EQ(installed.size(), kChanged.size() + 1);
    for (const auto& path : kChanged) {
        ASSERT_TRUE(IsInstalled(path)) << path;
        EXPECT_EQ(InstalledFile(path), site.Served(1, path)) << path;
    }
    EXPECT_EQ(InstalledFile(kList), site.Served(1, kList));
    EXPECT_EQ(site.host().requests(site.ContentPath(1, "data/ui/window/bag.ui")), 0)
        << "unchanged file fetched";
    EXPECT_FALSE(std::filesystem::exists(UpdateStaging::Folder()));

    // The installed files are what the loaders read now.
    Answer main;
    Request("window/main.ui", main);
    ASSERT_TRUE(HostUntil([&] { return main.done(); }));
    ASSERT_EQ(main.completes, 1);
    EXPECT_EQ(main.info->GetBundleObject<engine::GameObject>()->name(), "Main2");

    // Taken after the window was loaded, so from here on only the second start can raise the
    // count.
    const int fetched = ContentRequests();
    Restart();
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(ContentRequests(), fetched) << "the second start downloads nothing";
    // Compares paths and bytes, so a file rewritten with other content fails as well.
    EXPECT_EQ(Installed(), installed);
    EXPECT_TRUE(std::filesystem::exists(tempPath() / "keep.txt"));
}

// One cut transfer or one file whose bytes differ from its list entry: the installed files and the stored
// list stay as they were, the start still completes, and the next start installs the update.
TEST_F(DownloadTest, ABrokenFileDiscardsTheWholeUpdateUntilTheNextStart) {
    struct Case {
        const char* name;
        bool cut;
    };
    for (const Case c : {Case{"cut off", true}, Case{"wrong md5", false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // The stored list lies under data/ too. Removing the folder puts the app back to its own
        // 1.0, so the second case can install 1.1 afresh after the first one ended on 1.2.
        std::filesystem::remove_all(tempPath() / "data");
        PublishUpdate();
        StartUpdate();
        ASSERT_TRUE(RunUntilComplete());  // 1.1 installed
        const auto before = Installed();

        assettest::PackedContent next;
        HostContent(next, "Main3");
        ASSERT_TRUE(site.PublishContent(1, next, 1, 2).ok);
        const std::string broken = "data/ui/window/main.ui";
        // Kept so that the intact file can be served again for the last start of the case.
        const std::string good = site.Served(1, broken);
        // The two cases fail at different points: a cut transfer never delivers the whole file,
        // while the added character arrives completely and only the comparison with the listed md5
        // can reject it.
        if (c.cut)
            site.host().CutOff(site.ContentPath(1, broken));
        else
            site.Tamper(1, broken, good + "!");

        Restart();
        engine::Log::Capture log;
        StartUpdate();
        ASSERT_TRUE(RunUntilComplete());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the update is discarded"));
        // The prop table, for one, is delivered intact but must not be installed on its own: files
        // of two versions would then lie side by side.
        EXPECT_EQ(Installed(), before) << "every installed byte and the stored list unchanged";
        EXPECT_FALSE(std::filesystem::exists(UpdateStaging::Folder()));
        // Had 1.2 been stored, the next start would find equal versions and never fetch the
        // missing file.
        EXPECT_EQ(GameConst::UpdateListFileVersion(), "1.1");

        // Both repairs run in either case: Serve ends the cut, and Tamper puts the original bytes
        // back.
        site.host().Serve(site.ContentPath(1, broken));
        site.Tamper(1, broken, good);
        Restart();
        StartUpdate();
        ASSERT_TRUE(RunUntilComplete());
        EXPECT_EQ(InstalledFile(broken), good);
        EXPECT_EQ(InstalledFile(kList), site.Served(1, kList));
    }
}

TEST_F(DownloadTest, AHostThatNeverAnswersEndsItsBatchAtTheTimeout) {
    PublishUpdate();
    // Five hosts in batches {0, 1} (10 s), {2, 3} (8 s) and {4}: 0 and 2 never answer, 1 and 3 fail, 4
    // answers.
    for (int i : {0, 2}) site.host().Hang(assettest::UpdateSite::Relative(i, site.VersionFile()));
    // Host 1 was set up to answer by PublishUpdate, so it has to be failed here for the search to
    // go past the first batch.
    for (int i : {1, 3}) site.host().Fail(assettest::UpdateSite::Relative(i, site.VersionFile()));
    site.PublishVersion(4, assettest::UpdateSite::GameInfo("1.0.0", 1));
    site.WriteBuiltinVersion({0, 1, 2, 3, 4}, assettest::UpdateSite::GameInfo("1.0.0", 1));
    StartUpdate();
    const auto asked = [&](int i) {
        return site.host().requests(assettest::UpdateSite::Relative(i, site.VersionFile()));
    };
    ASSERT_TRUE(HostUntil([&] { return asked(0) == 1 && asked(1) == 1; }));
    // Stops just short of the 10 s limit. The small steps matter for the windows below, since one
    // large step could jump past a limit by more than half a second.
    Advance(9.5f, 0.25f);
    EXPECT_EQ(asked(2), 0) << "a failed host does not end a batch whose other host still runs";
    ASSERT_TRUE(HostUntil([&] { return asked(2) == 1; }));
    EXPECT_GE(engine::Time::time(), 10.0f);
    EXPECT_LT(engine::Time::time(), 10.5f);
    ASSERT_TRUE(HostUntil([&] { return asked(4) == 1; }));
    // The second batch starts when the first gives up at 10 s and has 8 s of its own, so host 4 is
    // asked at 18 s.
    EXPECT_GE(engine::Time::time(), 18.0f);
    EXPECT_LT(engine::Time::time(), 18.5f);
    ASSERT_TRUE(RunUntilComplete());
    // Only the version file is published for host 4, so the test looks at which host was chosen
    // and not at installed files.
    EXPECT_EQ(GameConst::ResouceUrl(), site.Base(4));
}

TEST_F(DownloadTest, ALateAnswerStillWinsWhileNoHostHasWon) {
    PublishUpdate();
    site.PublishVersion(0, assettest::UpdateSite::GameInfo("1.0.0", 1));
    site.host().Hang(assettest::UpdateSite::Relative(0, site.VersionFile()));
    site.host().Hang(assettest::UpdateSite::Relative(2, site.VersionFile()));
    // Batches follow the order of this list, not the host numbers: {0, 3} first, then {2}.
    site.WriteBuiltinVersion({0, 3, 2}, assettest::UpdateSite::GameInfo("1.0.0", 1));
    StartUpdate();
    Advance(11.0f, 0.25f);  // the first batch timed out; the second waits for host 2
    ASSERT_TRUE(HostUntil(
        [&] { return site.host().requests(assettest::UpdateSite::Relative(2, site.VersionFile())) == 1; }));
    // Host 0 was asked in the first batch and is answered only now, while the second batch waits
    // for host 2.
    site.host().Serve(assettest::UpdateSite::Relative(0, site.VersionFile()));
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(GameConst::ResouceUrl(), site.Base(0));
    // Host 2 still hangs, so without the late answer the second batch would have lasted until 10 +
    // 8 = 18 s.
    EXPECT_LT(engine::Time::time(), 18.0f) << "the winning answer ended the second batch";
}

TEST_F(DownloadTest, WithoutAnyHostTheBuiltInEntriesAndFlagsServe) {
    site.WriteBuiltinVersion({7, 8}, assettest::UpdateSite::GameInfo("1.0.0", 1));
    for (int i : {7, 8}) site.host().Fail(assettest::UpdateSite::Relative(i, site.VersionFile()));
    // Read before the start, because the test has to show that failed hosts leave it as it was.
    const std::string defaultHost = GameConst::ResouceUrl();
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(GameConst::ResouceUrl(), defaultHost);
    EXPECT_TRUE(GameFlag::GetFlag("builtin", false)) << "the flags came from the built-in text";
    EXPECT_TRUE(Installed().empty());
    EXPECT_EQ(GameConst::UpdateListFileVersion(), "1.0") << "the app's list stays in force";
}

TEST_F(DownloadTest, FlagsComeFromTheHostThatAnswered) {
    PublishUpdate();
    site.PublishFlags(1, R"({"flagList":[{"name":"hosted","enable":true}]})");
    StartUpdate();
    ASSERT_TRUE(RunUntilComplete());
    // Waited for separately, so the flags need not have arrived by the time the update completes.
    ASSERT_TRUE(HostUntil([] { return GameFlag::GetFlag("hosted", false); }));
    // The built-in flags are replaced, not merged with those of the host.
    EXPECT_FALSE(GameFlag::GetFlag("builtin", false));
}

// A version text that cannot be read stops the update: logged, no prompt, nothing written, no completion.
TEST_F(DownloadTest, AnUnusableVersionEntryStopsTheUpdate) {
    const std::string key = site.GameInfoKey();
    // A usable entry has three fields parted by semicolons, each written as name=value, with a
    // number in the second. Each case breaks one of these steps, from the JSON itself down to a
    // last field without its value.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{{{"},
        {"no entry", R"({"other":"x"})"},
        {"wrong type", "{\"" + key + "\":5}"},
        {"two fields", "{\"" + key + "\":\"version=1.0.0;unzipAssetVersion=1\"}"},
        {"wipe not a number",
         "{\"" + key + "\":\"version=1.0.0;unzipAssetVersion=one;downloadUrl=market://x\"}"},
        {"short link field", "{\"" + key + "\":\"version=1.0.0;unzipAssetVersion=1;download\"}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Restart();
        PublishUpdate();
        // Has to follow PublishUpdate, which publishes a readable version file for the same host.
        site.PublishVersionFile(1, text);
        engine::Log::Capture log;
        StartUpdate();
        EXPECT_TRUE(
            HostUntil([&] { return log.Contains(engine::LogLevel::Error, "Download: the version file"); }));
        // Runs on after the error, so that a late completion or download would still be caught.
        Frames(60);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(site.host().requests(site.ContentPath(1, kList)), 0);
        EXPECT_TRUE(Installed().empty());
        // The missing key shows that the start didn't get as far as storing the wipe number.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("unzipAssetVersion"));
    }
}
