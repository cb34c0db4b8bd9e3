/*
 * Pins the text rules that turn an asset name into a bundle path, a source file name or a base
 * folder, and the check that decides which paths are accepted. The cases are plain tables, and the
 * looped ones print the input that failed. The base-folder test alone changes the engine's
 * Application settings, which are shared by the whole process, so the fixture resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "framework/assets/PathTools.h"

class PathToolsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Application::Reset(); }
};

TEST_F(PathToolsTest, MapsNamesToRelativePaths) {
    struct Case {
        const char* name;
        const char* path;
    };
    // The text after the "." becomes the folder with its case kept, while the name behind it is
    // lower-cased: "Window/Chat.UI" gives "data/UI/" plus "window/chat.ui". A name that already
    // starts with "data/" comes back unchanged.
    const Case cases[] = {
        {"window/chat/chatitem.ui", "data/ui/window/chat/chatitem.ui"},
        {"yewai/yewai_v004.scene", "data/scene/yewai/yewai_v004.scene"},
        {"Window/Chat.UI",
         "data/UI/window/chat.ui"},  // the kind keeps its case; the manager lower-cases first
        {"data/effect/fx_p_common_blood_01.effect", "data/effect/fx_p_common_blood_01.effect"},
        {"Data/x.ui", "data/ui/data/x.ui"},                 // "data/" is matched with its case
        {"noext", "data/noext/noext"},                      // no "." uses the whole name as kind
        {"folder.v2/name", "data/v2/name/folder.v2/name"},  // the only "." lies in a folder
    };
    for (const auto& c : cases) EXPECT_EQ(PathTools::GetAssetPath(c.name), c.path) << c.name;
    EXPECT_EQ(PathTools::GetAssetRelativePath("prop.conf"), "data/conf/");
}

TEST_F(PathToolsTest, GivesSourceNames) {
    EXPECT_EQ(PathTools::GetAssetShortName("icon/a.texture"), "icon/a.png");
    EXPECT_EQ(PathTools::GetAssetShortName("window/uistart.ui"), "window/uistart.prefab");
    EXPECT_EQ(PathTools::GetAssetShortName("prop.conf"), "prop.json");
    EXPECT_EQ(PathTools::GetAssetShortName("bgm.audio"), "bgm.ogg");
    // A scene yields an empty string, while a name without a "." comes back as it is.
    EXPECT_EQ(PathTools::GetAssetShortName("yewai/a.scene"), "");
    EXPECT_EQ(PathTools::GetAssetShortName("noext"), "noext");
}

TEST_F(PathToolsTest, BasesEndInASlashAndTheUrlBaseFollowsThePlatform) {
    engine::Application::SetPersistentDataPath("/tmp/p");
    engine::Application::SetStreamingAssetsPath("/opt/app/assets/");
    // A missing slash is added here; the next path already ends in one and must not get a second.
    EXPECT_EQ(PathTools::persistentDataPath(), "/tmp/p/");
    EXPECT_EQ(PathTools::streamingAssetsPath(), "/opt/app/assets/");
    EXPECT_EQ(PathTools::assetBundleBasePath(), "file:///opt/app/assets/");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetStreamingAssetsPath("/data/app/base.apk");
    // On Android the assets path names an archive, so the URL points to a folder inside it.
    EXPECT_EQ(PathTools::assetBundleBasePath(), "jar:file:///data/app/base.apk!/assets/");
}

TEST_F(PathToolsTest, AcceptsOnlyPlainRelativeAssetPaths) {
    for (const char* good : {"data/ui/a.ui", "data/conf/prop.conf", "data/ui/window/chat/chatitem.ui"})
        EXPECT_TRUE(PathTools::IsSafeAssetPath(good)) << good;
    // Dots are refused as a whole segment even at the very end, as in "data/ui/..", and a folder
    // without a file name is refused too.
    for (const char* bad : {"", "data/", "data/ui", "data/ui/", "/data/ui/a.ui", "ui/a.ui",
                            "data/ui/../../etc/passwd", "data/ui/./a.ui", "data//a.ui", "data/ui\\..\\a.ui",
                            "data/ui/c:/a.ui", "data/ui/a\n.ui", "../data/ui/a.ui", "data/ui/.."})
        EXPECT_FALSE(PathTools::IsSafeAssetPath(bad)) << bad;
}
