/*
 * Drives DataManager from registration to completion. A typical test packs the sample sources into
 * a temporary folder that the engine takes for its built-in assets, calls Init to register the
 * tables and InitConfigData to load them, then steps frames until the callback runs. Progress
 * arrives as broadcast events that the fixture collects, so order and count can be checked
 * afterwards. The tables and managers are singletons, so the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/DataManager.h"
#include "config/EquipConfig.h"
#include "config/FieldConfig.h"
#include "config/PropConfig.h"
#include "config/RechargeConfig.h"
#include "config/StructureConfig.h"
#include "config/TextConfig.h"
#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/assets/WebRequest.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/PackedContent.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

fs::path SampleConf() {
    return testing_support::SourceDir() / "content" / "conf";
}

// The configuration road as the game runs it: files packed into the built-in assets, the asset manager
// and its unscrambling worker, then the data manager.
class DataManagerLoad : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // State left by an earlier test is dropped first; the asset path and the progress handler
        // are set only after that, so the resets cannot undo them.
        SingletonRegistry::ResetAll();
        AssetManager::Reset();
        engine::WebRequest::Reset();
        EncryptionUtil::ResetKeys();
        engine::Application::SetStreamingAssetsPath(builtin_.path());
        BroadcastEvent::Register(EventConst::LOADING_PROCESS,
                                 BroadcastEventHandler(this, &DataManagerLoad::OnProgress));
    }
    void TearDown() override {
        // A newly built handler with the same object and method stands for the one registered in
        // SetUp. Left in place, that one would point at a destroyed fixture when the next test
        // broadcasts progress.
        BroadcastEvent::Unregister(EventConst::LOADING_PROCESS,
                                   BroadcastEventHandler(this, &DataManagerLoad::OnProgress));
        AssetManager::Reset();
        SingletonRegistry::ResetAll();
        EngineTest::TearDown();
    }

    void OnProgress(const Args& args) { progress.push_back(args[0].GetFloat()); }

    // The sample sources, with some replaced (by name, "prop.json") or left out (an empty text).
    void PackSample(const std::map<std::string, std::string>& replaced = {}) {
        for (const auto& entry : fs::directory_iterator(SampleConf())) {
            const std::string name = entry.path().filename().string();
            const auto found = replaced.find(name);
            // An empty replacement means the file is not packed at all, so a test that wants a
            // blank file passes a space instead.
            if (found != replaced.end() && found->second.empty()) continue;
            const auto text = found != replaced.end() ? std::optional<std::string>(found->second)
                                                      : engine::FileUtil::ReadAll(entry.path());
            ASSERT_TRUE(text) << name;
            content_.Add("conf/" + name, *text);
        }
        const auto result = content_.PackInto(builtin_.path());
        ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
    }

    // Frames of 1/30 s until the load completes: how many it took, or nothing after `limit`.
    std::optional<int> FramesToComplete(int limit = 60) {
        return testing_support::FramesUntil([this] { return completions > 0; }, limit,
                                            [] { Frames(1, 1.0f / 30.0f); });
    }
    // Starts the load and steps frames until the completion, then a few more in which nothing may arrive.
    void LoadAll() {
        DataManager::Instance().Init();
        DataManager::Instance().InitConfigData([this] { ++completions; });
        loadFrames = FramesToComplete();
        Frames(5);
    }

    // Twenty files, three loads at a time, each answered within frames.
    void ExpectTwentyStepsAndOneCompletion() {
        // An unfinished load leaves loadFrames empty, which never equals 11, so a timeout fails
        // here too. The exact figure can also reveal a change in how many loads run at once.
        EXPECT_EQ(loadFrames, 11);
        ASSERT_EQ(progress.size(), 20u);
        for (std::size_t i = 0; i < progress.size(); ++i)
            EXPECT_FLOAT_EQ(progress[i], static_cast<float>(i + 1) / 20.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(DataManager::Instance().ready());
    }

    std::vector<float> progress;
    int completions = 0;
    std::optional<int> loadFrames;

private:
    assettest::PackedContent content_;
    testing_support::TempFolder builtin_;
};

TEST_F(DataManagerLoad, RegistersTheTwentyFilesInOrderAndLoadsNothing) {
    DataManager::Instance().Init();
    const auto& files = DataManager::Instance().registrations();
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(files.front().path, "verfile.conf");
    EXPECT_EQ(files[5].path, "prop.conf");
    EXPECT_EQ(files[16].path, "recharge.conf");
    EXPECT_EQ(files.back().path, "gear.conf");
    EXPECT_EQ(files[5].data, &PropConfig::Instance());
    EXPECT_EQ(DataManager::Instance().pending(), 20);
    EXPECT_FALSE(DataManager::Instance().ready());
    EXPECT_TRUE(progress.empty());
}

TEST_F(DataManagerLoad, TheSamplePackLoadsThroughTheAssetManager) {
    PackSample();
    Log::Capture log;
    LoadAll();
    ExpectTwentyStepsAndOneCompletion();
    // The streamed message is evaluated only if the check fails, so front() is not called when
    // nothing was logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.entries().front().message;

    EXPECT_EQ(PropConfig::Instance().GetItem(100011)->name, "Stone Axe");
    EXPECT_EQ(EquipConfig::Instance().GetItem(100011)->animationDD->attack, "atk1_danshou");
    EXPECT_EQ(StructureConfig::Instance().GetFurnitureByPropId(100041)->id, 1000411);
    EXPECT_EQ(FieldConfig::Instance().homeField()->id, 100) << "the field a revive returns to";
    EXPECT_EQ(TextConfig::GetLanguangeString("UI_BUTTON_OK", ""), "OK");
    EXPECT_EQ(RechargeConfig::Instance().GetItem(17)->propList.size(), 2u);
    EXPECT_TRUE(AssetData::Instance().IsExist("data/conf/prop.conf"));

    // Everything is in: a second call only completes.
    DataManager::Instance().InitConfigData([this] { ++completions; });
    // No frame passes between the call and this check, so the callback has to run inside
    // InitConfigData itself; progress stays at 20 because nothing is loaded again.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(progress.size(), 20u);
}

TEST_F(DataManagerLoad, BrokenAndMissingFilesAreLoggedAndTheLoadStillEnds) {
    // Four kinds of damage: prop is cut off inside its second row, text is blank, field has an
    // object where a list belongs, and gear is left out of the pack.
    PackSample({{"prop.json", "{\"props\": [{\"id\": 1}, {\"id\": "},
                {"text.json", " "},
                {"field.json", R"({"fields": {"id": 101}})"},
                {"gear.json", ""}});
    Log::Capture log;
    LoadAll();
    // A file that fails still counts as a step; otherwise the load could not complete with
    // gear.conf missing.
    ExpectTwentyStepsAndOneCompletion();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prop.conf is not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text.conf holds no text"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field.conf: fields is not a list of objects"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gear.conf could not be loaded"));
    EXPECT_NE(PropConfig::Instance().GetItem(1), nullptr);
    EXPECT_NE(StructureConfig::Instance().GetItem(1000411), nullptr);
    // With no texts loaded the second argument comes back; it is written Ok, unlike the sample's
    // OK, so the two cannot be confused.
    EXPECT_EQ(TextConfig::GetLanguangeString("UI_BUTTON_OK", "Ok"), "Ok");
}

TEST_F(DataManagerLoad, ASecondCallWhileLoadingRunsItsActionOnceAtTheEnd) {
    PackSample();
    int late = 0;
    DataManager::Instance().Init();
    DataManager::Instance().InitConfigData([this] { ++completions; });
    // Completions and progress must not double: the second call joins the running load and only
    // adds its action.
    DataManager::Instance().InitConfigData([&late] { ++late; });
    loadFrames = FramesToComplete();
    Frames(5);
    ExpectTwentyStepsAndOneCompletion();
    EXPECT_EQ(late, 1);
}

TEST_F(DataManagerLoad, DeliveriesCountOncePerRegisteredFile) {
    Log::Capture log;
    DataManager& data = DataManager::Instance();
    data.Init();
    const std::string text = R"({"props":[{"id":5}]})";
    // Called directly, with no load started, so the counts below come from these three deliveries
    // alone.
    data.OnConfigLoaded("prop.conf", &text);
    data.OnConfigLoaded("prop.conf", &text);
    data.OnConfigLoaded("nothing.conf", &text);
    // Only the first delivery counts: 20 - 1 = 19 pending and one progress step of 1 / 20 = 0.05.
    // The repeat and the unknown name are logged and change neither.
    EXPECT_EQ(data.pending(), 19);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 0.05f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prop.conf was delivered twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing.conf is not a registered table"));
    EXPECT_NE(PropConfig::Instance().GetItem(5), nullptr);
}

}  // namespace
