/*
 * Checks the Util helpers that touch the outside world: preferences, files, scene objects, layers
 * and network state. The file helpers take relative paths and resolve them under the folder the
 * fixture returns from tempPath(), where the tests then look at the disk directly. Log::Capture
 * records the messages issued while it is alive, so its place in a test decides which calls are
 * counted. Preferences are reloaded before each test and deleted after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "framework/GameObjectEx.h"
#include "framework/Layers.h"
#include "framework/Util.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

class UtilFilesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
};

// The order of the two writes matters. SetInt saves before guid has been set, so that save cannot
// carry guid to disk, and the reload then loses it.
TEST_F(UtilFilesTest, PreferencesSetIntSavesAtOnceSetStringLater) {
    Util::SetInt("setting_music", 1);
    Util::SetString("guid", "42");
    EXPECT_EQ(Util::GetInt("setting_music"), 1);
    EXPECT_EQ(Util::GetString("guid"), "42");
    EXPECT_EQ(Util::GetInt("missing"), 0);
    EXPECT_EQ(Util::GetString("missing"), "");
    engine::PlayerPrefs::Reload();  // a new run reads what reached the disk
    EXPECT_TRUE(Util::HasKey("setting_music"));
    EXPECT_FALSE(Util::HasKey("guid"));
}

TEST_F(UtilFilesTest, WritesReplaceFilesUnderThePersistentFolder) {
    engine::Log::Capture log;
    ASSERT_TRUE(Util::WriteFiles("first", "data/ui/a.ui"));
    EXPECT_FALSE(log.Contains("delete exist file = "));
    ASSERT_TRUE(Util::WriteFiles("second", "data/ui/a.ui"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "delete exist file = "));
    EXPECT_EQ(engine::FileUtil::ReadAll(tempPath() / "data/ui/a.ui"), "second");
    // The length is given because the text starts with a zero byte; built from the bare literal,
    // the string would be empty.
    ASSERT_TRUE(Util::WriteFilesBytes(std::string("\0\1", 2), "cache/x.bin"));
    EXPECT_EQ(engine::FileUtil::ReadAll(tempPath() / "cache/x.bin"), std::string("\0\1", 2));
    // A default-built directory_iterator is the end iterator, so being unequal to it means the
    // folder has at least one entry.
    EXPECT_EQ(fs::directory_iterator(tempPath() / "data/ui") != fs::directory_iterator(), true);
    size_t files = 0;
    // Each regular file adds 1. Two writes to the same path must leave exactly one file.
    for (const auto& entry : fs::directory_iterator(tempPath() / "data/ui")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

// A path is judged by where it ends up, not by whether it contains dots. "data/../../escaped.txt"
// goes down one level and up two, so it leaves the folder; "data/../inside.txt" goes down one and
// up one, so it stays. Each refusal logs one error and writes nothing.
TEST_F(UtilFilesTest, PathsClimbingOutOfThePersistentFolderAreRefused) {
    engine::Log::Capture log;
    EXPECT_FALSE(Util::WriteFiles("x", "../escaped.txt"));
    EXPECT_FALSE(Util::WriteFilesBytes("x", "data/../../escaped.txt"));
    EXPECT_FALSE(fs::exists(tempPath().parent_path() / "escaped.txt"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(Util::WriteFiles("x", "data/../inside.txt")) << "climbing back inside is fine";
}

// Subfolders go with all they hold, however deep, while a file lying directly in the named folder
// stays, and so does the folder itself.
TEST_F(UtilFilesTest, DeleteDirectoryRemovesSubfoldersAndKeepsFiles) {
    Util::WriteFiles("a", "cache/sub1/deep/a.txt");
    Util::WriteFiles("b", "cache/sub2/b.txt");
    Util::WriteFiles("c", "cache/c.txt");
    Util::DeleteDirectory("cache");
    EXPECT_FALSE(fs::exists(tempPath() / "cache/sub1"));
    EXPECT_FALSE(fs::exists(tempPath() / "cache/sub2"));
    EXPECT_TRUE(fs::exists(tempPath() / "cache/c.txt"));
}

TEST_F(UtilFilesTest, SceneLookupsAndClearChild) {
    auto& root = engine::GameObject::Create("root");
    auto& a = engine::GameObject::Create("a", &root.transform());
    auto& b = engine::GameObject::Create("b", &a.transform());
    auto& sibling = engine::GameObject::Create("sibling", &root.transform());
    EXPECT_EQ(Util::Child(&root, "a/b"), &b);
    EXPECT_EQ(Util::Child(&root, "a/missing"), nullptr);
    // A null start object gives null, the same answer as a path that is not found.
    EXPECT_EQ(Util::Child(static_cast<engine::GameObject*>(nullptr), "a"), nullptr);
    // Peer looks the name up under the object's parent, so from "a" it finds another child of
    // root.
    EXPECT_EQ(Util::Peer(&a, "sibling"), &sibling);
    EXPECT_EQ(Util::Peer(&root, "a"), nullptr) << "a root has no parent";
    EXPECT_EQ(Util::Get<engine::Transform>(&root, "a/b"), &b.transform());

    Util::ClearChild(&root.transform());
    // Destruction is deferred, so the child count is read only after the flush has carried it out.
    engine::Runtime::FlushDestroyed();
    EXPECT_EQ(root.transform().childCount(), 0);
}

// A LittleGirl object keeps its own layer, but the walk goes on below it: "under" changes although
// its parent does not, and the nested "girl2" is kept by the same rule.
TEST_F(UtilFilesTest, SetLayerKeepsLittleGirlObjectsButReachesTheirChildren) {
    auto& root = engine::GameObject::Create("root");
    auto& girl = engine::GameObject::Create("girl", &root.transform());
    girl.setLayer(Layers::LittleGirl);
    auto& underGirl = engine::GameObject::Create("under", &girl.transform());
    auto& girlUnderGirl = engine::GameObject::Create("girl2", &girl.transform());
    girlUnderGirl.setLayer(Layers::LittleGirl);
    auto& inactive = engine::GameObject::Create("inactive", &root.transform());
    inactive.SetActive(false);

    SetLayer(root, Layers::Building, true);
    EXPECT_EQ(root.layer(), Layers::Building);
    EXPECT_EQ(girl.layer(), Layers::LittleGirl);
    EXPECT_EQ(underGirl.layer(), Layers::Building);
    EXPECT_EQ(girlUnderGirl.layer(), Layers::LittleGirl);
    EXPECT_EQ(inactive.layer(), Layers::Building);

    // With false as the last argument the inactive child is passed over, so it still has Building
    // from the first call while root moves to UI.
    SetLayer(root, Layers::UI, false);
    EXPECT_EQ(root.layer(), Layers::UI);
    EXPECT_EQ(inactive.layer(), Layers::Building);
}

TEST_F(UtilFilesTest, NetworkStateFollowsReachability) {
    using R = engine::NetworkReachability;
    engine::Application::SetInternetReachability(R::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Util::NetAvailable());
    EXPECT_TRUE(Util::IsGPRS());
    EXPECT_FALSE(Util::IsWifi());
    engine::Application::SetInternetReachability(R::NotReachable);
    EXPECT_FALSE(Util::NetAvailable());
}

}  // namespace
