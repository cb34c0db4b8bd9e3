#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "sdk/SDKManager.h"
#include "support/EngineTest.h"

namespace {

class SDKManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::Reload();
    }
    static nlohmann::ordered_json LoginRecord() {
        return nlohmann::ordered_json::parse(engine::PlayerPrefs::GetString("loginInfo"));
    }
};

TEST_F(SDKManagerTest, TheManagerIsOneKeptObjectAndAnswersForABuildWithoutAdapters) {
    SDKManager& sdk = SDKManager::Instance();
    EXPECT_EQ(&SDKManager::Instance(), &sdk);
    EXPECT_NE(engine::GameObject::Find("SDKManager"), nullptr);
    EXPECT_EQ(sdk.getPlatform(), "google_play");
    EXPECT_EQ(sdk.getSocialPlatform(), "google_play");
    EXPECT_EQ(sdk.GetPlatformInt(), 1);
}

TEST_F(SDKManagerTest, WithoutGooglePlayServicesPushSetUpEndsAtOnceWithoutAToken) {
    SDKManager& sdk = SDKManager::Instance();
    EXPECT_FALSE(sdk.IsFirebaseInited());
    engine::Log::Capture log;
    sdk.initFirebase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Google service NOT available in this Device!"));
    EXPECT_TRUE(sdk.IsFirebaseInited());
    EXPECT_TRUE(sdk.fcmToken().empty());
}

TEST_F(SDKManagerTest, TheLoginRecordNamesThePlatformOnlyWithAToken) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.updateRoleLoginInfo("acc", 1234567890123, "http://pic", "Ada");
    nlohmann::ordered_json record = LoginRecord();
    EXPECT_EQ(record["platform"], "google_play");
    EXPECT_EQ(record["account"], "acc");
    EXPECT_EQ(record["token"], 1234567890123);
    EXPECT_EQ(record["selfName"], "Ada");
    EXPECT_EQ(record.begin().key(), "platform");

    sdk.loginoutSdk();
    record = LoginRecord();
    EXPECT_EQ(record["platform"], "");
    EXPECT_EQ(record["token"], 0);
    EXPECT_EQ(record["picture"], "");
}

}  // namespace
