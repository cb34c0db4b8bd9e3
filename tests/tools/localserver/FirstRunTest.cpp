#include <gtest/gtest.h>

#include <string>

#include "config/FieldConfig.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "framework/GameConst.h"
#include "framework/assets/EncryptionUtil.h"
#include "localserver/SettingsFile.h"
#include "startup/FirstScene.h"
#include "support/ClientRunTest.h"
#include "support/EngineTest.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/localserver/LocalServerPeer.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIStart.h"

namespace {

// A first run of the client as the executable makes it: a fresh data folder holding only the settings the
// run script writes, the sample content as the app's own files, the first scene loaded by name, and frames
// at 30 fps, against a live local server.
class FirstRunTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::ForgetClient();
        engine::Application::SetBuiltinResourcesPath(testing_support::SourceDir() / "content" / "resources");
        engine::Application::SetStreamingAssetsPath(testing_support::SampleSite().packed());
    }
    void TearDown() override {
        engine::Scenes::Reset();
        testing_support::ForgetClient();
        EngineTest::TearDown();
    }

    testing_support::LocalServerPeer peer;
};

TEST_F(FirstRunTest, TheFirstSceneReachesTheStartWindowWithTheLocalServersContent) {
    localserver::LocalGameServer& server = peer.server();
    std::string error;
    ASSERT_TRUE(localserver::SettingsFile::Write(
        tempPath() / GameConst::kSettingsFile,
        {server.gameServerUrl(), server.assetHostUrl(), server.logServerUrl()}, error))
        << error;

    FirstScene::Register();
    engine::Scenes::Load(FirstScene::kName);
    const bool ready = testing_support::StepUntil(
        [] { return UIManager::Instance().isUIShow<UIStart>() && FieldConfig::Instance().homeField(); },
        std::chrono::seconds(30), [] { engine::Runtime::Step(1.0f / 30.0f); });
    ASSERT_TRUE(ready) << "the start window with its tables";
    EXPECT_EQ(GameConst::HttpServerUrl(), server.gameServerUrl());
    EXPECT_EQ(server.served("Android/gameflag.json"), 1);
    EXPECT_EQ(server.served("Android/v1.0.0/" +
                            EncryptionUtil::GetEncryptFilePath("data/conf/updatefilelist.conf")),
              1)
        << "the update list from the local asset host";
}

}  // namespace
