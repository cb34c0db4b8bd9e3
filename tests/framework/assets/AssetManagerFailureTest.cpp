/*
 * Asks the asset manager for assets that are missing, damaged, caught in bad dependency lists or
 * answered by a throwing action, and checks who gets told. A typical test packs small files into
 * the built-in folder, spoils one or declares an impossible dependency, then steps frames until
 * the Answer record of the request is filled. Packing has to come before Damage, which rewrites a
 * file that packing produced. Several tests then repeat the load synchronously after clearing what
 * the manager remembers, so that the second road meets the fault by itself.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/assets/PathTools.h"

class AssetManagerFailureTest : public AssetManagerTestBase {
protected:
    // Replaces a packed file's bytes in the built-in folder.
    void Damage(const std::string& path, const std::function<std::string(std::string)>& change) {
        // Packed files lie under a hashed base name, so the readable path is mapped with the
        // default key before the file can be found.
        const auto file = builtin / EncryptionUtil::HashedName(path, EncryptionUtil::DefaultKey());
        // Write takes a path relative to the temp folder. The old bytes are read and changed
        // before Write is entered, so the file is not yet overwritten when it is read.
        builtin.Write(std::filesystem::relative(file, builtin.path()).string(),
                      change(testing_support::TempFolder::Read(file)));
    }
};

TEST_F(AssetManagerFailureTest, MissingAssetRunsOnlyErrorActionsAlsoWhileTheFailureIsCached) {
    engine::Log::Capture log;
    Answer first;
    Request("nothing/here.ui", first);
    ASSERT_EQ(RunUntil([&] { return first.done(); }), 1);
    EXPECT_EQ(first.completes, 0);
    EXPECT_EQ(first.errors, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data/ui/nothing/here.ui"));

    // The first failure is remembered, yet the second request is still answered on the next frame
    // and not inside the call, just like a cached success.
    Answer again;
    Request("nothing/here.ui", again);
    EXPECT_FALSE(again.done());
    Frames(1);
    EXPECT_EQ(again.completes, 0);
    EXPECT_EQ(again.errors, 1);

    // A name that was not asked for before, so the synchronous load finds the asset missing by
    // itself and does not repeat the remembered failure.
    bool syncFailed = false;
    AssetManager::LoadAssetSync(
        "nothing/else.ui", [](const auto&) { FAIL() << "completed"; }, [&] { syncFailed = true; });
    EXPECT_TRUE(syncFailed);
}

TEST_F(AssetManagerFailureTest, DamagedBundlesAndWrongKeysAreFailures) {
    content.Add("ui/a.prefab", "{}")
        .Add("ui/b.prefab", "{}")
        .Add("conf/t.json", "{}")
        .Add("conf/u.json", "{}");
    PackBuiltin();
    Damage("data/ui/a.ui", [](std::string b) { return b.substr(0, b.size() / 2); });
    Damage("data/ui/b.ui", [](std::string) { return std::string("plain text"); });
    // Scrambling works byte by byte, so the shortened file still unscrambles. What fails is the
    // container, which lacks its last 10 bytes.
    Damage("data/conf/t.conf", [](std::string b) { return b.substr(0, b.size() - 10); });
    // A container scrambled with another key.
    Damage("data/conf/u.conf", [](std::string b) {
        // Scramble is its own inverse: the inner call restores the plain container and the outer
        // one scrambles it again with the wrong key.
        return EncryptionUtil::Scramble(EncryptionUtil::Scramble(b, EncryptionUtil::DefaultKey()),
                                        "Wrong.Key_1234");
    });
    engine::Log::Capture log;
    for (const char* name : {"a.ui", "b.ui", "t.conf", "u.conf"}) {
        Answer answer;
        Request(name, answer);
        ASSERT_EQ(RunUntil([&] { return answer.done(); }), 1) << name;
        EXPECT_EQ(answer.completes, 0) << name;
        EXPECT_EQ(answer.errors, 1) << name;
        bool syncFailed = false;
        // Without this the synchronous load could be answered from the failure just cached. The
        // cache goes by the full path, hence MapName.
        AssetManager::RemoveCache(AssetManager::MapName(name));
        AssetManager::LoadAssetSync(name, nullptr, [&] { syncFailed = true; });
        EXPECT_TRUE(syncFailed) << name;
    }
    // Four names on two roads give at least 8 errors; one failure may log more than one line.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 8u);
}

TEST_F(AssetManagerFailureTest, AFailedDependencyFailsItsParent) {
    content.Add("ui/parent.prefab", "{}").Add("ui/child.prefab", "{}");
    content.Add("pack.json", R"({"need":{"data/ui/parent.ui":["data/ui/child.ui"]}})");
    PackBuiltin();
    InstallAssetList();
    // Only the child is emptied. The parent's own bundle stays intact, so its failure can come
    // only from the dependency.
    Damage("data/ui/child.ui", [](std::string) { return std::string(); });
    Answer parent;
    Request("parent.ui", parent);
    ASSERT_EQ(RunUntil([&] { return parent.done(); }), 1);
    EXPECT_EQ(parent.errors, 1);
    EXPECT_EQ(parent.completes, 0);

    bool syncFailed = false;
    AssetManager::Reset();
    // The list goes in again after the reset, so that the synchronous load knows about the child
    // and fails because of it.
    InstallAssetList();
    AssetManager::LoadAssetSync("parent.ui", nullptr, [&] { syncFailed = true; });
    EXPECT_TRUE(syncFailed);
}

TEST_F(AssetManagerFailureTest, DependencyCyclesFailInsteadOfHanging) {
    content.Add("ui/a.prefab", "{}").Add("ui/b.prefab", "{}").Add("ui/self.prefab", "{}");
    // Two shapes of cycle: a and b need each other, and self needs itself.
    content.Add("pack.json", R"({"need":{"data/ui/a.ui":["data/ui/b.ui"],"data/ui/b.ui":["data/ui/a.ui"],
                                         "data/ui/self.ui":["data/ui/self.ui"]}})");
    PackBuiltin();
    InstallAssetList();
    engine::Log::Capture log;
    Answer a, b, self;
    Request("a.ui", a);
    Request("b.ui", b);
    Request("self.ui", self);
    ASSERT_EQ(RunUntil([&] { return a.done() && b.done() && self.done(); }), 1);
    EXPECT_EQ(a.errors + b.errors + self.errors, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependency cycle"));
    // A loader still waiting for its own cycle would be counted here.
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);

    AssetManager::Reset();
    InstallAssetList();
    bool syncFailed = false;
    AssetManager::LoadAssetSync("a.ui", nullptr, [&] { syncFailed = true; });
    EXPECT_TRUE(syncFailed);
}

TEST_F(AssetManagerFailureTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
    content.Add("ui/a.prefab", "{}");
    PackBuiltin();
    int answered = 0;
    const auto thrower = [](const std::shared_ptr<AssetInfo>&) { throw std::runtime_error("boom"); };
    const auto counter = [&](const std::shared_ptr<AssetInfo>&) { ++answered; };
    engine::Log::Capture log;
    // The thrower is registered first, so the counter can only run if the exception was caught
    // between the two actions.
    AssetManager::LoadAssetAsync("a.ui", thrower);
    AssetManager::LoadAssetAsync("a.ui", counter);
    ASSERT_EQ(RunUntil([&] { return answered == 1; }), 1);
    // The asset is cached by now, so this round takes the other road, where answers are given on
    // the next frame.
    AssetManager::LoadAssetAsync("a.ui", thrower);
    AssetManager::LoadAssetAsync("a.ui", counter);
    Frames(1);
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Asyn Call Back Asset is error! Asset path :data/ui/a.ui"));
    // One error for each throw, one per round; the counting action adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(AssetManagerFailureTest, HostileListEntriesNeverReachTheLoaders) {
    content.Add("ui/a.prefab", "{}");
    PackBuiltin();
    AssetData list;
    engine::Log::Capture log;
    // The first entry has a good path but a dependency that climbs out of the data folder; the
    // second climbs out with its own path. Each is refused with one error.
    list.Initialize(R"({"major":1,"minor":0,"patchList":[
        {"path":"data/ui/a.ui","need":["../../../etc/passwd"]},
        {"path":"data/ui/../../b.ui"}]})");
    AssetManager::SetAssetData(list.resourceConfDict);
    // The bad dependency costs the whole entry, so the manager knows nothing about a.ui and later
    // loads it as an asset without dependencies.
    EXPECT_FALSE(AssetManager::GetAssetData("data/ui/a.ui"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    Answer answer;
    Request("a.ui", answer);
    ASSERT_EQ(RunUntil([&] { return answer.done(); }), 1);
    EXPECT_EQ(answer.completes, 1);  // loaded without dependencies
}
