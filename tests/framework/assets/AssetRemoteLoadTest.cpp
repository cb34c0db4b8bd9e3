/*
 * Checks downloads through a transport that lives in memory, and scene loads from the built-in
 * folder. The loader turns the address it is given into the one it requests, so tests store the
 * served bytes under AssetRemoteLoader::RequestUrl. The transport notes each request and holds its
 * answer until Pump delivers it between frames, which lets a test decide when the host replies.
 * With a target path the bytes end up on disk and the info stays empty; without one they come back
 * in the info as a bundle or as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "framework/Executor.h"
#include "framework/Util.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/assets/AssetRemoteLoader.h"
#include "framework/assets/EncryptionUtil.h"
#include "pack/Packer.h"
#include "support/HeldExecutor.h"

namespace {

// An asset host in memory: answers when the test delivers, as the HTTP adapter's poll would.
class HostTransport : public engine::RemoteTransport {
public:
    // The answer is settled when the request is made, so files must be filled before the load
    // starts. An unknown address gives a failed result with status 404.
    Id Get(const std::string& url, std::function<void(Result)> done) override {
        requested.push_back(url);
        const auto it = files.find(url);
        Result result = it == files.end() ? Result{false, 404, "", ""} : Result{true, 200, it->second, ""};
        // A silent host still notes the request and gives out an id, but no answer is ever queued,
        // which leaves the timeout as the way out.
        if (!silent) pending.push_back([done, result] { done(result); });
        return ++next;
    }
    // Only counts. An answer that is already pending stays there and would still be delivered.
    void Cancel(Id) override { ++cancelled; }
    void Deliver() {
        // The list is moved out before the answers run, because an answer can lead to the next
        // request, which adds to pending. Such new answers wait for the next Deliver.
        auto answers = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        pending.clear();
        for (auto& answer : answers) answer();
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> requested;
    std::vector<std::function<void()>> pending;
    bool silent = false;
    int cancelled = 0;
    Id next = 0;
};

class AssetRemoteLoadTest : public AssetManagerTestBase {
protected:
    void SetUp() override {
        AssetManagerTestBase::SetUp();
        host = std::make_shared<HostTransport>();
        // Set after the base class has run, because its SetUp resets WebRequest.
        engine::WebRequest::SetRemoteTransport(host);
    }
    // RunUntil with a host that replies: pending answers are delivered before each check of the
    // condition. The result is the number of frames, or nothing if the limit is reached.
    std::optional<int> Pump(const std::function<bool()>& done) {
        return RunUntil([&] {
            host->Deliver();
            return done();
        });
    }
    std::shared_ptr<HostTransport> host;
};

// Ends in a slash, as the tests append their paths directly.
constexpr const char* kHost = "http://assets.local/android/";

}  // namespace

TEST_F(AssetRemoteLoadTest, DownloadIntoATargetLeavesTheHashedFileAndAnEmptyInfo) {
    const std::string url = std::string(kHost) + "data/ui/a.ui";
    host->files[AssetRemoteLoader::RequestUrl(url)] = "bundle bytes";
    // The target is given with its readable name; the loader writes to the hashed name beside it,
    // which is where the file is read back below.
    const std::string target = (tempPath() / "data/ui/a.ui").string();
    Answer answer;
    AssetManager::LoadAssetRemote(
        url, target, [&](const auto& info) { answer.info = info, ++answer.completes; },
        [&] { ++answer.errors; });
    ASSERT_EQ(Pump([&] { return answer.done(); }), 1);
    ASSERT_EQ(answer.completes, 1);
    // With a target nothing is kept in memory: no bundle, no bytes and no text.
    EXPECT_FALSE(answer.info->bundle);
    EXPECT_FALSE(answer.info->bytes);
    EXPECT_EQ(answer.info->text, "");
    EXPECT_EQ(testing_support::TempFolder::Read(EncryptionUtil::GetEncryptFilePath(target)), "bundle bytes");
    EXPECT_EQ(host->requested, std::vector<std::string>{AssetRemoteLoader::RequestUrl(url)});
}

// Files are written off the frame: a download whose body waits for the disk gives its running place up, so
// the next downloads start meanwhile, and each reports the md5 of the bytes it was served.
TEST_F(AssetRemoteLoadTest, TargetedDownloadsFreeTheirPlaceWhileWrittenAndReportTheServedMd5) {
    // The held executor keeps its jobs until RunAll, which stands in for a slow disk.
    const auto disk = std::make_shared<testing_support::HeldExecutor>();
    Executor::Use(disk);
    constexpr int kCount = 6;
    std::vector<std::string> urls, targets;
    // Full size from the start, since the callbacks refer to the elements by index until the last
    // download is done.
    std::vector<Answer> answers(kCount);
    for (int i = 0; i < kCount; ++i) {
        urls.push_back(std::string(kHost) + "data/bin/f" + std::to_string(i) + ".bin");
        targets.push_back((tempPath() / ("data/bin/f" + std::to_string(i) + ".bin")).string());
        // Each body has its own length, for example "body !!!" for i = 3, so a file or md5 that
        // went to the wrong request would not match.
        host->files[AssetRemoteLoader::RequestUrl(urls[i])] =
            "body " + std::string(static_cast<size_t>(i), '!');
    }
    // The index is captured by value because the callbacks run long after the loop variable has
    // gone.
    for (int i = 0; i < kCount; ++i)
        AssetManager::LoadAssetRemote(
            urls[i], targets[i], [&, i](const auto& info) { answers[i].info = info, ++answers[i].completes; },
            [&, i] { ++answers[i].errors; });
    ASSERT_EQ(host->requested.size(), 3u) << "three run at once";
    // The first three bodies arrive, and one frame hands their writes to the executor and gives
    // their places to the next three. No one is answered yet, as no write has run.
    host->Deliver();
    Frames(1);
    EXPECT_EQ(disk->jobs.size(), 3u);
    EXPECT_EQ(host->requested.size(), 6u) << "the next three start while the first three wait for the disk";
    EXPECT_TRUE(std::none_of(answers.begin(), answers.end(), [](const Answer& a) { return a.done(); }));

    // The writes are now run at each check, including those queued by the second three. The number
    // of frames is left open; it only has to stay within the limit.
    ASSERT_TRUE(Pump([&] {
        disk->RunAll();
        return std::all_of(answers.begin(), answers.end(), [](const Answer& a) { return a.done(); });
    }));
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(answers[i].completes, 1);
        const std::string served = host->files[AssetRemoteLoader::RequestUrl(urls[i])];
        EXPECT_EQ(testing_support::TempFolder::Read(EncryptionUtil::GetEncryptFilePath(targets[i])), served);
        // The md5 belongs to the bytes the host served. The line above shows that the same bytes
        // are on disk.
        EXPECT_EQ(answers[i].info->md5, Util::HashToMD5Hex(served));
    }
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);
}

TEST_F(AssetRemoteLoadTest, ATargetThatCannotBeWrittenFailsItsDownload) {
    engine::Log::Capture log;
    const std::string url = std::string(kHost) + "data/ui/c.ui";
    host->files[AssetRemoteLoader::RequestUrl(url)] = "x";
    const std::string target = (tempPath() / "data/ui/c.ui").string();
    // A folder where the file would go: the write beside it cannot be renamed over it.
    std::filesystem::create_directories(EncryptionUtil::GetEncryptFilePath(target));
    Answer answer;
    AssetManager::LoadAssetRemote(
        url, target, [&](const auto&) { ++answer.completes; }, [&] { ++answer.errors; });
    ASSERT_EQ(Pump([&] { return answer.done(); }), 1);
    EXPECT_EQ(answer.errors, 1);
    EXPECT_EQ(answer.completes, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not write"));
    // The failed write also takes the loader out of the queue, although it had already given up
    // its place while waiting for the disk.
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);
}

TEST_F(AssetRemoteLoadTest, ScrambledListWithAQueryIsFetchedHashedAndUnscrambledInMemory) {
    std::string error;
    const auto conf =
        pack::Packer::MakeConf("updatefilelist.json", R"({"major":1})", EncryptionUtil::DefaultKey(), error);
    ASSERT_TRUE(conf) << error;
    const std::string url = std::string(kHost) + "data/conf/updatefilelist.conf?time=77";
    // Only the base name is hashed; the folder stays readable and the query is put back at the
    // end, so it reaches the host. On-disk names drop the query instead.
    const std::string fetched =
        std::string(kHost) + "data/conf/" +
        EncryptionUtil::HashedName("updatefilelist.conf", EncryptionUtil::DefaultKey()) + "?time=77";
    EXPECT_EQ(AssetRemoteLoader::RequestUrl(url), fetched);
    // Stored under the address written out above, so the load succeeds only if the loader asks for
    // exactly that.
    host->files[fetched] = *conf;
    Answer answer;
    AssetManager::LoadAssetRemote(url, std::nullopt,
                                  [&](const auto& info) { answer.info = info, ++answer.completes; });
    ASSERT_EQ(Pump([&] { return answer.done(); }), 1);
    ASSERT_TRUE(answer.info->bundle);
    EXPECT_EQ(answer.info->bytes, *conf);  // still scrambled, as received
    // The object is read from an unscrambled copy, while bytes keeps the scrambled form.
    EXPECT_EQ(answer.info->GetBundleObject<engine::TextAsset>()->text(), R"({"major":1})");
}

TEST_F(AssetRemoteLoadTest, PlainFilesKeepTheirNamesAndArriveAsText) {
    // An address holding ".json" is not hashed, and its query stays too.
    const std::string url = std::string(kHost) + "version.json?t=1";
    EXPECT_EQ(AssetRemoteLoader::RequestUrl(url), url);
    host->files[url] = R"({"version":"1.0.1"})";
    Answer first, second;
    AssetManager::LoadAssetRemote(url, std::nullopt,
                                  [&](const auto& info) { first.info = info, ++first.completes; });
    // Asked for before the first request is answered, so it joins the loader that is already
    // running.
    AssetManager::LoadAssetRemote(url, std::nullopt,
                                  [&](const auto& info) { second.info = info, ++second.completes; });
    ASSERT_EQ(Pump([&] { return first.done() && second.done(); }), 1);
    EXPECT_EQ(host->requested.size(), 1u);  // one download for both
    EXPECT_EQ(first.info, second.info);
    EXPECT_FALSE(first.info->bundle);
    EXPECT_EQ(first.info->text, R"({"version":"1.0.1"})");
    // Without a bundle, GetObject gives the text itself.
    EXPECT_EQ(std::get<std::string>(first.info->GetObject()), R"({"version":"1.0.1"})");
}

TEST_F(AssetRemoteLoadTest, FailedAndTimedOutDownloadsRunTheErrorActions) {
    engine::Log::Capture log;
    Answer missing;
    const std::string url = std::string(kHost) + "data/ui/none.ui";
    AssetManager::LoadAssetRemote(
        url, std::nullopt, [&](const auto&) { ++missing.completes; }, [&] { ++missing.errors; });
    ASSERT_EQ(Pump([&] { return missing.done(); }), 1);
    EXPECT_EQ(missing.errors, 1);
    EXPECT_EQ(missing.completes, 0);
    // The log names the address the caller gave and not the hashed one that was requested.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "load file faild = " + url));

    host->silent = true;
    engine::WebRequest::SetTimeoutSeconds(5.0f);
    Answer slow;
    AssetManager::LoadAssetRemote(
        std::string(kHost) + "data/ui/slow.ui", std::nullopt, [&](const auto&) { ++slow.completes; },
        [&] { ++slow.errors; });
    // Steps of half a second take the clock to 6 s, past the 5 s timeout, while the host says
    // nothing.
    Advance(6.0f, 0.5f);
    EXPECT_EQ(slow.errors, 1);
    // Only the timed-out request is cancelled. The missing file was answered and needs no cancel.
    EXPECT_EQ(host->cancelled, 1);
    EXPECT_EQ(AssetManager::loaderQueue().unfinishedCount(), 0u);

    // A target that climbs out of its folder is never written.
    host->silent = false;
    const std::string bad = std::string(kHost) + "data/ui/b.ui";
    host->files[AssetRemoteLoader::RequestUrl(bad)] = "x";
    // In "data/../../b.ui" the first ".." undoes "data" and the second leaves the temp folder. The
    // host does serve the file, so the error comes from the target.
    Answer escaped;
    AssetManager::LoadAssetRemote(
        bad, (tempPath() / "data/../../b.ui").string(), [&](const auto&) { ++escaped.completes; },
        [&] { ++escaped.errors; });
    ASSERT_EQ(Pump([&] { return escaped.done(); }), 1);
    EXPECT_EQ(escaped.errors, 1);
}

TEST_F(AssetRemoteLoadTest, SceneLoadsAfterItsBundleWithProgressFromHalfway) {
    content.Add("scene/yewai/yewai_v004.json", R"({"scene":"yewai_v004"})");
    PackBuiltin();
    bool built = false;
    // The registered function runs when the scene is built, so the flag tells loading and
    // activation apart.
    engine::Scenes::Register("yewai_v004", [&] { built = true; });
    std::vector<float> progress;
    std::shared_ptr<engine::AsyncOperation> operation;
    AssetManager::LoadScene(
        "yewai/yewai_v004.scene", [&](float p) { progress.push_back(p); },
        [&](const auto& op) { operation = op; });
    ASSERT_EQ(RunUntil([&] { return operation != nullptr; }), 1);
    ASSERT_FALSE(progress.empty());
    // The first half of the range belongs to the bundle, so progress of the scene itself starts at
    // 0.5 or above.
    EXPECT_GE(progress.front(), 0.5f);
    // Progress reaches 1.0 although the scene is not active yet.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(built);  // activation is the caller's
    operation->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(built);
    EXPECT_TRUE(operation->isDone);

    std::shared_ptr<engine::AsyncOperation> failed;
    // A scene that cannot be loaded still hands the caller an operation, marked as failed, so
    // there is one callback for both outcomes. The progress action may be null.
    AssetManager::LoadScene("yewai/none.scene", nullptr, [&](const auto& op) { failed = op; });
    ASSERT_EQ(RunUntil([&] { return failed != nullptr; }), 1);
    EXPECT_TRUE(failed->failed);
}
