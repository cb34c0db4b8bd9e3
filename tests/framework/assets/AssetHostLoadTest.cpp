/*
 * Runs AssetManager downloads against an HTTP server on the same machine. SetUp packs the sample
 * content into a folder and starts a host serving it, and the tests then request files by address.
 * Each request reports through a success or an error callback, which counts into a local Answer.
 * The test keeps running until that Answer is done, and then checks which of the two was called.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/assets/HttpRemoteTransport.h"
#include "support/assets/AssetHost.h"

// Downloads from a real asset host on loopback through the HTTP client.
class AssetHostLoadTest : public AssetManagerTestBase {
protected:
    void SetUp() override {
        AssetManagerTestBase::SetUp();
        AddSampleContent();
        // The folder is packed before the host starts serving it. A fatal failure at this point
        // makes the test framework skip the test body.
        ASSERT_TRUE(content.PackInto(hosted.path()).ok);
        host = std::make_unique<assettest::AssetHost>(hosted.path(), "android");
        AssetManager::instance();  // installs the HTTP transport
    }
    void TearDown() override {
        host.reset();
        AssetManagerTestBase::TearDown();
    }
    // Declared before the host, so it is destroyed after it and the served folder outlives the
    // server.
    testing_support::TempFolder hosted;
    std::unique_ptr<assettest::AssetHost> host;
};

TEST_F(AssetHostLoadTest, UpdateListAndBundlesComeFromTheHost) {
    Answer list;
    // No target path is given, so the list is read from the info passed to the callback. The
    // callbacks refer to the local Answer, which must therefore live until the request ends.
    AssetManager::LoadAssetRemote(
        host->baseUrl() + "data/conf/updatefilelist.conf?time=3", std::nullopt,
        [&](const auto& info) { list.info = info, ++list.completes; }, [&] { ++list.errors; });
    ASSERT_TRUE(HostUntil([&] { return list.done(); }));
    // Being done covers failure too, so success is checked separately.
    ASSERT_EQ(list.completes, 1);
    AssetData data;
    data.Initialize(list.info->GetBundleObject<engine::TextAsset>()->text());
    ASSERT_TRUE(data.valid());
    EXPECT_TRUE(data.IsExist("data/ui/window/main.ui"));
    EXPECT_TRUE(data.IsExist("data/conf/verfile.conf"));

    // A listed bundle lands in the cache folder under its hashed name, and then loads from there.
    Answer file;
    AssetManager::LoadAssetRemote(
        host->baseUrl() + "data/ui/window/bag.ui", (tempPath() / "data/ui/window/bag.ui").string(),
        [&](const auto&) { ++file.completes; }, [&] { ++file.errors; });
    ASSERT_TRUE(HostUntil([&] { return file.done(); }));
    ASSERT_EQ(file.completes, 1);
    Answer bag;
    // The short name "window/bag.ui" finds the file just stored for "data/ui/window/bag.ui".
    Request("window/bag.ui", bag);
    ASSERT_TRUE(RunUntil([&] { return bag.done(); }));
    ASSERT_EQ(bag.completes, 1);
    EXPECT_EQ(bag.info->GetBundleObject<engine::GameObject>()->name(), "Bag");
}

TEST_F(AssetHostLoadTest, MissingFilesOnTheHostAreFailures) {
    // Opened before the request, so that the error logged while it runs is caught.
    engine::Log::Capture log;
    Answer missing;
    AssetManager::LoadAssetRemote(
        host->baseUrl() + "data/ui/none.ui", std::nullopt, [&](const auto&) { ++missing.completes; },
        [&] { ++missing.errors; });
    ASSERT_TRUE(HostUntil([&] { return missing.done(); }));
    EXPECT_EQ(missing.errors, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "load file faild = "));
}
