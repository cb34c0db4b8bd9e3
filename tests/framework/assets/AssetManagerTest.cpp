/*
 * Follows packed assets through their normal life: queued, loaded after their dependencies,
 * cached, answered again and swept when idle. A new request enters the loader queue, which runs
 * three loads at once, while a request for a cached asset waits in the call queue for the next
 * frame. Tests that depend on dependencies install the asset list after packing, because the list
 * is itself loaded from the packed content. Frame counts are compared exactly, so a change in when
 * a loader advances shows up here even if the results stay right.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/assets/EncryptionUtil.h"

TEST_F(AssetManagerTestBase, PackedBundleLoadsWithItsDependenciesFirst) {
    AddSampleContent();
    PackBuiltin();
    InstallAssetList();

    std::vector<std::string> order;
    Answer main, picture, bag;
    // The name is asked for in mixed case although the file was packed in lower case. The order
    // list records names as they were requested.
    Request("Window/Main.ui", main, &order);
    Request("icon/a.texture", picture, &order);
    Request("window/bag.ui", bag, &order);
    EXPECT_FALSE(main.done());  // never inside the call
    ASSERT_EQ(RunUntil([&] { return main.done(); }), 3);
    ASSERT_EQ(main.completes, 1);
    // The window was requested first but answers last, since it has to wait for the picture and
    // the bag.
    EXPECT_EQ(order.back(), "Window/Main.ui");
    EXPECT_EQ(order.size(), 3u);

    auto window = main.info->GetBundleObject<engine::GameObject>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->name(), "Main");  // "(Clone)" cut off
    EXPECT_TRUE(window->transform().Find("Child"));
    EXPECT_FALSE(main.info->hasBundle());  // the main object was taken: the bundle is released
    EXPECT_TRUE(main.info->GetBundleObject<engine::GameObject>());  // still from the remembered source
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);
}

TEST_F(AssetManagerTestBase, CachedAssetAnswersOnALaterFrameAndLeavesAfterItsIdleTime) {
    AddSampleContent();
    PackBuiltin();
    InstallAssetList();
    Answer first;
    Request("window/main.ui", first);
    ASSERT_EQ(RunUntil([&] { return first.done(); }), 3);

    Answer second, third;
    // Case does not matter to the cache: both spellings lead to the same entry and share one
    // queued item.
    Request("WINDOW/MAIN.UI", second);
    Request("window/main.ui", third);
    EXPECT_FALSE(second.done());
    EXPECT_EQ(AssetManager::callQueue().Count(), 1u);  // one item for both requests
    Frames(1);
    EXPECT_EQ(second.info, first.info);
    EXPECT_EQ(third.info, first.info);
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);

    // Idle from here: the entry and its dependencies leave at the first sweep 300 s later.
    const float lastUse = engine::Time::time();
    ASSERT_TRUE(AssetManager::cache().GetCache("data/ui/window/main.ui"));
    // Advance takes a span and not a point in time, so the time already passed since lastUse is
    // subtracted to stop at 290 s of idleness.
    Advance(lastUse + 290.0f - engine::Time::time());
    EXPECT_TRUE(AssetManager::cache().GetCache("data/ui/window/main.ui"));
    EXPECT_TRUE(AssetManager::cache().GetCache("data/texture/icon/a.texture"));
    // The extra 70 s over the limit leave room for the next sweep. The lookups at 290 s do not
    // count as a use: otherwise the entries would be only 80 s idle here and would stay.
    Advance(lastUse + 370.0f - engine::Time::time());
    EXPECT_FALSE(AssetManager::cache().GetCache("data/ui/window/main.ui"));
    EXPECT_FALSE(AssetManager::cache().GetCache("data/texture/icon/a.texture"));
    // Still fine for whoever held it.
    EXPECT_TRUE(first.info->GetBundleObject<engine::GameObject>());
}

TEST_F(AssetManagerTestBase, UsingAnAssetKeepsItsDependenciesCached) {
    AddSampleContent();
    PackBuiltin();
    InstallAssetList();
    Answer main;
    Request("window/main.ui", main);
    ASSERT_EQ(RunUntil([&] { return main.done(); }), 3);
    // Use the window every 100 s: the picture it needs is refreshed with it and never swept.
    for (int i = 0; i < 5; ++i) {
        // Five rounds make 500 s, well past the 300 s limit, while the window itself is never idle
        // for more than about 100 s. The picture is not requested directly, so only the window can
        // keep it alive.
        Advance(100.0f);
        Answer again;
        Request("window/main.ui", again);
        Frames(1);
        ASSERT_TRUE(again.done());
    }
    EXPECT_TRUE(AssetManager::cache().GetCache("data/texture/icon/a.texture"));
}

TEST_F(AssetManagerTestBase, ScrambledTableIsUnscrambledBeforeItOpens) {
    AddSampleContent();
    PackBuiltin();
    Answer table;
    // No asset list is installed here: the table needs nothing else and loads without one.
    Request("prop.conf", table);
    ASSERT_EQ(RunUntil([&] { return table.done(); }), 1);
    ASSERT_EQ(table.completes, 1);
    auto text = table.info->GetBundleObject<engine::TextAsset>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"prop":[{"id":1}]})");

    // The synchronous road reads it too.
    AssetManager::Reset();
    // The reset has emptied the cache, so this load must read and unscramble the file again.
    std::shared_ptr<AssetInfo> sync;
    AssetManager::LoadAssetSync("prop.conf", [&](const std::shared_ptr<AssetInfo>& info) { sync = info; });
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->GetBundleObject<engine::TextAsset>()->text(), R"({"prop":[{"id":1}]})");
}

TEST_F(AssetManagerTestBase, NoMoreThanThreeLoadsRunAtOnce) {
    for (int i = 0; i < 5; ++i) content.Add("ui/w" + std::to_string(i) + ".prefab", R"({"name":"W"})");
    PackBuiltin();
    // Sized up front, because the callbacks keep references to the elements and the vector must
    // not move them while requests are open.
    std::vector<Answer> answers(5);
    for (int i = 0; i < 5; ++i)
        Request("w" + std::to_string(i) + ".ui", answers[static_cast<std::size_t>(i)]);
    // Loads start inside the request call while places are free: three of the five run and two
    // wait before any frame has passed.
    EXPECT_EQ(AssetManager::loaderQueue().runningCount(), 3u);
    EXPECT_EQ(AssetManager::loaderQueue().waitingCount(), 2u);
    std::size_t most = 0;
    ASSERT_EQ(RunUntil([&] {
                  // Sampled at each check of the condition, so a moment with more than three
                  // running loads between frames would be noticed.
                  most = std::max(most, AssetManager::loaderQueue().runningCount());
                  for (const auto& a : answers)
                      if (!a.done()) return false;
                  return true;
              }),
              3);
    EXPECT_LE(most, 3u);
    for (const auto& a : answers) EXPECT_EQ(a.completes, 1);
}

TEST_F(AssetManagerTestBase, ParentsWaitingForDependenciesDoNotStarveTheQueue) {
    std::string need = R"({"need":{)";
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        content.Add("ui/p" + n + ".prefab", "{}").Add("ui/d" + n + ".prefab", "{}");
        // Builds one entry per parent, with a comma before all but the first:
        // "data/ui/p0.ui":["data/ui/d0.ui"],"data/ui/p1.ui":["data/ui/d1.ui"] and so on.
        need += (i ? "," : "") + std::string(R"("data/ui/p)") + n + R"(.ui":["data/ui/d)" + n + R"(.ui"])";
    }
    content.Add("pack.json", need + "}}");
    PackBuiltin();
    InstallAssetList();
    std::vector<Answer> parents(4);
    for (int i = 0; i < 4; ++i)
        Request("p" + std::to_string(i) + ".ui", parents[static_cast<std::size_t>(i)]);
    // Four parents are more than the three places. If a parent kept its place while waiting, three
    // of them would block the queue and no dependency could ever start.
    ASSERT_EQ(RunUntil([&] {
                  for (const auto& p : parents)
                      if (!p.done()) return false;
                  return true;
              }),
              5);
    for (const auto& p : parents) EXPECT_EQ(p.completes, 1);
}

TEST_F(AssetManagerTestBase, DownloadedCopyIsPreferredOverTheBuiltInOne) {
    content.Add("ui/w.prefab", R"({"name":"BuiltIn"})");
    PackBuiltin();
    // The same path is packed twice with different object names, so the name of the loaded object
    // tells which copy was read.
    assettest::PackedContent download;
    download.Add("ui/w.prefab", R"({"name":"Downloaded"})");
    ASSERT_TRUE(download.PackInto(tempPath()).ok);  // the persistent folder is the cache folder
    Answer answer;
    Request("w.ui", answer);
    ASSERT_EQ(RunUntil([&] { return answer.done(); }), 1);
    ASSERT_TRUE(answer.info);
    EXPECT_EQ(answer.info->GetBundleObject<engine::GameObject>()->name(), "Downloaded");
}

TEST_F(AssetManagerTestBase, SynchronousLoadsAnswerBeforeReturningAndDoNotDisturbTheQueue) {
    AddSampleContent();
    PackBuiltin();
    InstallAssetList();
    Answer async;
    Request("window/main.ui", async);  // running now
    std::shared_ptr<AssetInfo> sync;
    // The same asset is already being loaded by the queue. The synchronous call does not wait for
    // that loader but finishes the work on its own.
    AssetManager::LoadAssetSync("window/main.ui",
                                [&](const std::shared_ptr<AssetInfo>& info) { sync = info; });
    ASSERT_TRUE(sync);
    EXPECT_TRUE(
        AssetManager::cache().GetCache("data/texture/icon/a.texture"));  // its dependencies came first
    EXPECT_TRUE(AssetManager::GetUnfinishedLoader("window/main.ui"));    // the asynchronous loader goes on
    // Three frames, as in a load without the synchronous call in between: the queued loader is
    // neither cut short nor delayed.
    ASSERT_EQ(RunUntil([&] { return async.done(); }), 3);
    EXPECT_EQ(async.completes, 1);
    // Nothing is left behind by either road, neither an entry in the queue nor an occupied place.
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);
    EXPECT_EQ(AssetManager::loaderQueue().runningCount(), 0u);
}
