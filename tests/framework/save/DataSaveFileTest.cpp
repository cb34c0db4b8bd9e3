/*
 * Saves value trees through DataSaveFile and loads them again, under a key taken from the settings
 * file. Settings and save files share the test's temporary directory, so a test writes its
 * settings first and saves after that. GameConst is reached through static calls, so the fixture
 * reloads it at both ends of a test and after each change of the settings. The tests cover
 * unusable keys, files that replace older ones, and refused names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "framework/GameConst.h"
#include "framework/save/DataSaveFile.h"
#include "framework/save/DataSaveParser.h"
#include "support/EngineTest.h"

namespace {

class DataSaveFileTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameConst::Reload();
    }
    void TearDown() override {
        GameConst::Reload();
        EngineTest::TearDown();
    }
    void WriteSettings(const std::string& text) {
        // The reload must follow the write, or the settings read before stay in force. A failed
        // ASSERT leaves only this helper: the test is marked as failed, but its body runs on.
        ASSERT_TRUE(engine::FileUtil::WriteAtomically(tempPath() / GameConst::kSettingsFile, text));
        GameConst::Reload();
    }
    const SaveValue value = SaveValue::Table{{"coins", 40}, {"bag", SaveValue::Table{{"slots", 12}}}};
};

// Without a sound key nothing is written or read, and the reason is plain; no built-in key stands in.
TEST_F(DataSaveFileTest, AMissingOrMalformedKeyStopsEverySaveAndRead) {
    WriteSettings(R"({"saveDataKey": "0123456789abcdef"})");
    // A good file is put down first, so that the failed loads of game.sav below come from the key
    // and not from a missing file.
    ASSERT_TRUE(DataSaveFile::Save("game.sav", value).ok());
    struct Case {
        const char* settings;
        const char* reason;
    };
    // The last four keys are 15 digits, upper-case letters, 17 digits, and 15 digits with a blank
    // that makes 16 characters: the right length alone is not enough.
    const Case cases[] = {
        {"{}", "missing"},
        {R"({"saveDataKey": ""})", "missing"},
        {R"({"saveDataKey": 1234})", "missing"},
        {R"({"saveDataKey": "0123456789abcde"})", "not 16 digits"},
        {R"({"saveDataKey": "0123456789ABCDEF"})", "not 16 digits"},
        {R"({"saveDataKey": "0123456789abcdef0"})", "not 16 digits"},
        {R"({"saveDataKey": "0123456789abcde "})", "not 16 digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        engine::Log::Capture log;
        const auto saved = DataSaveFile::Save("other.sav", value);
        ASSERT_FALSE(saved.ok());
        EXPECT_NE(saved.error().find(c.reason), std::string::npos) << saved.error();
        EXPECT_FALSE(std::filesystem::exists(tempPath() / "other.sav"));
        const auto read = DataSaveFile::Load("game.sav");
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
        for (const auto& entry : log.entries())
            EXPECT_EQ(entry.message.find("0123456789"), std::string::npos);
    }
}

TEST_F(DataSaveFileTest, FilesAreWrittenWholeAndNamedPlainly) {
    WriteSettings(R"({"saveDataKey": "0123456789abcdef"})");
    const auto first = DataSaveFile::Save("game.sav", value);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value(), tempPath() / "game.sav");
    const auto again = DataSaveFile::Save("game.sav", SaveValue(7));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(DataSaveFile::Load("game.sav").value(), SaveValue(7));
    // Only the file itself is left: the temporary one was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempPath()), {}), 2);  // and the settings

    // Nothing that cannot be read back is written, and the old file stays.
    EXPECT_FALSE(
        DataSaveFile::Save("game.sav", SaveValue::Table{{"a'b", SaveValue::Table{{"c", value}}}}).ok());
    EXPECT_EQ(DataSaveFile::Load("game.sav").value(), SaveValue(7));

    // A name must be a plain file name: a parent step, a subdirectory and an absolute path are
    // refused for loading as well as for saving.
    for (const char* name : {"", ".", "..", "../game.sav", "saves/game.sav", "/tmp/game.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataSaveFile::Save(name, value).ok());
        EXPECT_FALSE(DataSaveFile::Load(name).ok());
    }
    EXPECT_NE(DataSaveFile::Load("missing.sav").error().find("could not be read"), std::string::npos);
}

}  // namespace
