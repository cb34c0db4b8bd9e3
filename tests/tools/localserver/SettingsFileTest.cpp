/*
 * Writes the local server's addresses into a settings file and reads them back through GameConst,
 * as the client does. A file that is absent, is not JSON or is not an object must not stop the
 * write, while a proper object keeps its other keys.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Application.h"
#include "framework/GameConst.h"
#include "localserver/SettingsFile.h"
#include "support/TempFolder.h"

namespace {

TEST(SettingsFile, TheClientReadsTheAddressesWrittenAndKeepsEveryOtherSetting) {
    const localserver::SettingsFile::Addresses local{"http://127.0.0.1:4100/", "http://127.0.0.1:4100/res/",
                                                     "http://127.0.0.1:4100"};
    struct Case {
        const char* what;
        std::optional<std::string> before;
        const char* keptKey;
    };
    for (const Case& c :
         {Case{"no file", std::nullopt, nullptr},
          Case{"settings of its own", R"({"saveDataKey":"k1","HttpServerUrl":"http://old/"})", "saveDataKey"},
          Case{"not JSON", "{oops", nullptr}, Case{"not an object", "[1,2]", nullptr}}) {
        testing_support::TempFolder data;
        const auto file = data.path() / GameConst::kSettingsFile;
        if (c.before) data.Write(GameConst::kSettingsFile, *c.before);
        std::string error;
        ASSERT_TRUE(localserver::SettingsFile::Write(file, local, error)) << c.what << ": " << error;

        // Reload reads the file from the persistent data folder, so the path has to be set before
        // it.
        engine::Application::SetPersistentDataPath(data.path());
        GameConst::Reload();
        EXPECT_EQ(GameConst::HttpServerUrl(), local.gameServer) << c.what;
        EXPECT_EQ(GameConst::ResouceUrl(), local.assetHost) << c.what;
        EXPECT_EQ(GameConst::LogServerUrl(), local.logServer) << c.what;
        if (c.keptKey) {
            EXPECT_EQ(GameConst::SaveDataKey(), "k1") << c.what;
        }
        // Only the settings file itself may remain; a sibling ending in .tmp must be gone after a
        // successful write.
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << c.what;
    }
    // GameConst holds its values between tests, so it is loaded again once the loop's folders have
    // ended.
    GameConst::Reload();
}

// Merge works on text and touches no file. An empty address leaves its key alone, while a given
// one is added or replaces the old value.
TEST(SettingsFile, AnEmptyLogAddressLeavesTheLogHostAsItWas) {
    const std::string merged = localserver::SettingsFile::Merge(R"({"LogServerUrl":"http://logs:1"})",
                                                                {"http://a/", "http://b/", ""});
    const auto root = nlohmann::json::parse(merged);
    EXPECT_EQ(root["LogServerUrl"], "http://logs:1");
    EXPECT_EQ(root["HttpServerUrl"], "http://a/");
}

}  // namespace
