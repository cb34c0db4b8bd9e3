/*
 * Checks the game's configuration values: defaults, overrides from a settings file, addresses
 * built from the version, and a server address moved by remote config. The values are static, so
 * the fixture reloads them and resets Device around each test. A test that needs a settings file
 * writes it into the temporary folder and reloads before it reads. Rejected values are seen in two
 * ways: the old value stays, and the log capture counts the errors.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "support/EngineTest.h"

namespace {

class GameConstTest : public testing_support::EngineTest {
protected:
    // The base fixture comes up first and goes down last, so the reloads and resets on both sides
    // run while it is in place.
    void SetUp() override {
        EngineTest::SetUp();
        GameConst::Reload();
        Device::Reset();
    }
    void TearDown() override {
        GameConst::Reload();
        Device::Reset();
        EngineTest::TearDown();
    }
    void WriteSettings(const std::string& text) {
        // The file must be written before the reload that reads it. A failed ASSERT leaves only
        // this helper: the reload is skipped, but the calling test goes on.
        ASSERT_TRUE(engine::FileUtil::WriteAtomically(tempPath() / GameConst::kSettingsFile, text));
        GameConst::Reload();
    }
};

TEST_F(GameConstTest, DefaultsWithoutASettingsFile) {
    EXPECT_TRUE(GameConst::IsHttpUrl(GameConst::HttpServerUrl()));
    EXPECT_NE(GameConst::HttpServerUrl().find(":8833"), std::string::npos);
    EXPECT_EQ(GameConst::MqttServerPort(), 1883);
    EXPECT_EQ(GameConst::UpdateListFileVersion(), "99.99");
    EXPECT_STREQ(GameConst::FBPermissions, "public_profile,email,user_friends");
    EXPECT_EQ(GameConst::payPlatform(), "google_play");
    EXPECT_EQ(GameConst::getPlatform(), "Android/");
    EXPECT_NE(GameConst::ResouceUrl().find("/Emberhold/resources/"), std::string::npos);
}

TEST_F(GameConstTest, SettingsFileOverridesAndBadValuesKeepDefaults) {
    engine::Log::Capture log;
    // Good and bad values are mixed to show that they are judged one by one: 70000 is above the
    // highest port, 65535, and file: is not a web scheme, while the other three fields take
    // effect.
    WriteSettings(R"({"HttpServerUrl": "https://game.example.test:9000/", "MqttServerIp": "broker.test",
                      "MqttServerPort": 70000, "ResouceUrl": "file:///etc/", "CustomerSupportAppKey": "key-1"})");
    EXPECT_EQ(GameConst::HttpServerUrl(), "https://game.example.test:9000/");
    EXPECT_EQ(GameConst::MqttServerIp(), "broker.test");
    EXPECT_EQ(GameConst::MqttServerPort(), 1883);
    // rfind with position 0 can match only at the start, so this asks whether the address begins
    // with "http".
    EXPECT_NE(GameConst::ResouceUrl().rfind("http", 0), std::string::npos) << "only http or https addresses";
    EXPECT_EQ(GameConst::CustomerSupportAppKey(), "key-1");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    log.Clear();
    // Text that does not parse counts as one error for the whole file, not one per setting, and
    // the port is back at its default.
    WriteSettings("not json");
    EXPECT_EQ(GameConst::MqttServerPort(), 1883);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(GameConstTest, VersionTextsAndRemotePaths) {
    ASSERT_TRUE(Device::SetGameVersion("1.4.2"));
    EXPECT_EQ(Device::GetGameVersion(), "V1.4.2");
    EXPECT_EQ(Device::GeVersion(), "1.4.2");
    EXPECT_EQ(GameConst::ResourcePrefix(), "v1.4.2/");
    // The remote path is this base followed by the platform folder "Android/" and the version
    // folder "v1.4.2/", so the base has to end in a slash.
    GameConst::SetResouceUrl("http://assets.test/Emberhold/resources/");
    EXPECT_EQ(GameConst::remoteServePath(), "http://assets.test/Emberhold/resources/Android/v1.4.2/");

    engine::Log::Capture log;
    // Two parts are too few and a letter is not a number; both texts are refused as a whole and
    // log one error each.
    EXPECT_FALSE(Device::SetGameVersion("1.4"));
    EXPECT_FALSE(Device::SetGameVersion("1.x.2"));
    EXPECT_EQ(Device::GeVersion(), "1.4.2") << "a bad version text changes nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(GameConstTest, CheckLoginUrlMovesTheGameServerOnlyToAnHttpAddress) {
    ASSERT_TRUE(Device::SetGameVersion("1.4.2"));
    const std::string original = GameConst::HttpServerUrl();
    struct Case {
        nlohmann::json config;
        std::string expected;
    };
    // The value is "flag;address" under a key that ends in the running version. The first six
    // cases fail one condition each: flag off, key of another version, wrong scheme, no address,
    // value not a string, config not an object. The last one shows that the flag is read without
    // regard to case.
    const std::vector<Case> cases = {
        {{{"loginUrl_V1.4.2", "False;http://other.test:8833/"}}, original},
        {{{"loginUrl_V1.4.3", "True;http://other.test:8833/"}}, original},
        {{{"loginUrl_V1.4.2", "True;javascript:alert(1)"}}, original},
        {{{"loginUrl_V1.4.2", "True"}}, original},
        {{{"loginUrl_V1.4.2", 12}}, original},
        {nlohmann::json::array(), original},
        {{{"loginUrl_V1.4.2", "TRUE;http://moved.test:8833/"}}, "http://moved.test:8833/"},
    };
    engine::Log::Capture log;
    for (const Case& c : cases) {
        // Puts the address back before each case, so that a move made by one cannot show up in the
        // next.
        GameConst::SetHttpServerUrl(original);
        GameConst::CheckLoginUrl(c.config);
        EXPECT_EQ(GameConst::HttpServerUrl(), c.expected) << c.config.dump();
    }
}

}  // namespace
