/*
 * Checks the key settings, the scrambling, the hashed names on disk and the two helpers that
 * scramble and unscramble files through the executor. Keys and executor are shared by the whole
 * process, so the fixture puts both back after each test. A decrypt buffer is used in a fixed
 * order: create it, start it, and read data only after its job has run, as data is null until
 * then. Tests that need to look between those steps swap in an executor that holds its jobs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "framework/Executor.h"
#include "framework/assets/EncryptionUtil.h"
#include "support/HeldExecutor.h"
#include "support/InlineExecutor.h"
#include "support/TempFolder.h"

class EncryptionUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Executor::Use(std::make_shared<testing_support::InlineExecutor>()); }
    void TearDown() override {
        // A test may have called SetKeys, and the next one expects the default key again.
        EncryptionUtil::ResetKeys();
        Executor::Use(nullptr);
    }
};

TEST_F(EncryptionUtilTest, KeyIsTheFourteenCharacterBuildSetting) {
    EXPECT_EQ(EncryptionUtil::KEY().size(), 14u);
    // By default one key serves both file names and contents; SetKeys can set the two separately.
    EXPECT_EQ(EncryptionUtil::KEY(), EncryptionUtil::ScrambleKey());
    EXPECT_EQ(EncryptionUtil::KEY(), EncryptionUtil::DefaultKey());
}

TEST_F(EncryptionUtilTest, ScrambleRepeatsTheKeyAndIsItsOwnInverse) {
    EncryptionUtil::SetKeys("ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN");
    // Scrambling combines each byte with a key character by exclusive or, so zero bytes show the
    // key itself: 14 characters, then 6 more from its start, 20 in all.
    const std::string zeros(20, '\0');
    const std::string scrambled = EncryptionUtil::Scramble(zeros, EncryptionUtil::ScrambleKey());
    EXPECT_EQ(scrambled, "ABCDEFGHIJKLMNABCDEF");
    EXPECT_EQ(EncryptionUtil::Scramble(scrambled, "ABCDEFGHIJKLMN"), zeros);
    // Bytes above 0x7f must survive as well, and at 19 bytes the text is longer than the
    // 14-character key, so the key repeats here too.
    const std::string bytes = "\xff\x80 any bytes at all";
    EXPECT_EQ(EncryptionUtil::Scramble(EncryptionUtil::Scramble(bytes, "Kq7.Wm3_Tz9xPa"), "Kq7.Wm3_Tz9xPa"),
              bytes);
}

TEST_F(EncryptionUtilTest, NamesUnderTheCurrentKeyOrAGivenOne) {
    // Covers a query, a full address, names without an extension and a name with several dots.
    // None holds ".json", as such a path keeps its name under any key and would fail the second
    // check.
    const char* paths[] = {"data/ui/window/uistart.ui",
                           "data/conf/prop.conf",
                           "data/conf/updatefilelist.conf?time=5",
                           "http://host/android/data/texture/a.texture",
                           "noext",
                           "data/scene/yewai",
                           "a.b.c"};
    for (const char* path : paths) {
        EXPECT_EQ(EncryptionUtil::GetEncryptFilePath(path),
                  EncryptionUtil::HashedName(path, EncryptionUtil::KEY()))
            << path;
        // The other key has 14 characters as well, so the names differ by its content and not by
        // its length.
        EXPECT_NE(EncryptionUtil::HashedName(path, "another-key-14"),
                  EncryptionUtil::GetEncryptFilePath(path))
            << path;
    }
}

TEST_F(EncryptionUtilTest, OnDiskNameRules) {
    const std::string hashed = EncryptionUtil::GetEncryptFilePath("data/ui/window/uistart.ui");
    EXPECT_TRUE(hashed.starts_with("data/ui/window/"));
    EXPECT_TRUE(hashed.ends_with(".ui"));
    // Here that is 15 for the folder, 32 for the hash and 3 for ".ui", 50 characters together.
    EXPECT_EQ(hashed.size(), std::string("data/ui/window/").size() + 32 + 3);
    EXPECT_EQ(hashed, EncryptionUtil::GetEncryptFilePath("data/ui/window/uistart.ui"));
    // Only the base name is hashed: the folder stays in clear.
    EXPECT_EQ(hashed.substr(15), EncryptionUtil::GetEncryptFilePath("other/uistart.ui").substr(6));
    // The query is dropped, paths holding ".json" are kept whole.
    EXPECT_EQ(EncryptionUtil::GetEncryptFilePath("a/b.conf?time=1"),
              EncryptionUtil::GetEncryptFilePath("a/b.conf"));
    // The query stays as well, since such a path is returned untouched.
    EXPECT_EQ(EncryptionUtil::GetEncryptFilePath("http://h/ver.json?t=1"), "http://h/ver.json?t=1");
    // Without an extension nothing follows the hash: 7 + 32 = 39 characters.
    EXPECT_EQ(EncryptionUtil::GetEncryptFilePath("data/x/noext").size(), std::string("data/x/").size() + 32);
    EXPECT_EQ(EncryptionUtil::GetEncryptFilePath("name.ui").find('/'), std::string::npos);
    // The name depends on the key.
    const std::string before = EncryptionUtil::GetEncryptFilePath("data/conf/prop.conf");
    EncryptionUtil::SetKeys("another-key-14", "another-key-14");
    EXPECT_NE(EncryptionUtil::GetEncryptFilePath("data/conf/prop.conf"), before);
}

TEST_F(EncryptionUtilTest, RecognisesScrambledKinds) {
    EXPECT_TRUE(EncryptionUtil::needEncrypt("data/conf/prop.conf"));
    // The query is cut off before the kind is compared.
    EXPECT_TRUE(EncryptionUtil::needEncrypt("http://h/android/data/conf/updatefilelist.conf?time=12"));
    // The comparison is case-sensitive, so ".CONF" does not count as a scrambled kind.
    EXPECT_FALSE(EncryptionUtil::needEncrypt("data/conf/prop.CONF"));
    EXPECT_FALSE(EncryptionUtil::needEncrypt("data/ui/a.ui"));
    EXPECT_TRUE(EncryptionUtil::needEncrypt("conf"));  // no ".": the whole path is the kind
}

TEST_F(EncryptionUtilTest, UnscramblesThroughTheExecutorOnceAndPublishesOnlyAFinishedBuffer) {
    auto executor = std::make_shared<testing_support::HeldExecutor>();
    Executor::Use(executor);
    // 65536 bytes are no multiple of the 14-character key, so the last round of the key is a
    // partial one. The varying pattern makes misplaced bytes visible.
    std::string plain(1 << 16, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7);
    auto buffer =
        EncryptionUtil::GetDecryptData(EncryptionUtil::Scramble(plain, EncryptionUtil::ScrambleKey()));
    EXPECT_EQ(buffer->data(), nullptr);  // not started
    buffer->StartDecrypt();
    // Starting twice must not queue a second job, which the count below confirms.
    buffer->StartDecrypt();
    ASSERT_EQ(executor->jobs.size(), 1u);
    EXPECT_EQ(buffer->data(), nullptr) << "not run yet";
    executor->RunAll();
    ASSERT_NE(buffer->data(), nullptr);
    EXPECT_EQ(*buffer->data(), plain);
    // Dispose lets go of the plain bytes, so data is null again as before the start.
    buffer->Dispose();
    EXPECT_EQ(buffer->data(), nullptr);
}

TEST_F(EncryptionUtilTest, ABufferDisposedBeforeItsJobRanLeavesTheJobSafe) {
    auto executor = std::make_shared<testing_support::HeldExecutor>();
    Executor::Use(executor);
    auto buffer = EncryptionUtil::GetDecryptData(std::string("scrambled"));
    buffer->StartDecrypt();
    buffer->Dispose();
    // The last reference held here goes while the job is still queued, so the job cannot rely on
    // the buffer being around.
    buffer.reset();
    executor->RunAll();  // works on its own copy
    // There is no result left to compare; the test passes by getting here without a crash.
    SUCCEED();
}

TEST_F(EncryptionUtilTest, WriterScramblesConfFilesAndRenamesOthers) {
    testing_support::TempFolder folder;
    const auto conf = folder.Write("data/conf/prop.conf", "plain bytes of a container");
    const auto ui = folder.Write("data/ui/a.ui", "layout");
    auto buffer = EncryptionUtil::EncryptData(conf);
    ASSERT_TRUE(buffer);
    // Wait blocks until the scrambled file is written and tells whether that worked, so the files
    // can be checked right after it.
    EXPECT_TRUE(buffer->Wait());
    // The path is taken with forward slashes on every platform, because the name rules split the
    // folder from the base name at "/".
    const std::filesystem::path hashedConf = EncryptionUtil::GetEncryptFilePath(conf.generic_string());
    EXPECT_FALSE(std::filesystem::exists(conf));
    // This overload reads the file and unscrambles it at once. It expects the name as it is on
    // disk, already hashed.
    EXPECT_EQ(EncryptionUtil::GetDecryptData(hashedConf).value(), "plain bytes of a container");
    // A kind that is not scrambled gives no buffer: the file is only renamed and its content stays
    // as it was.
    EXPECT_FALSE(EncryptionUtil::EncryptData(ui));
    EXPECT_EQ(testing_support::TempFolder::Read(EncryptionUtil::GetEncryptFilePath(ui.generic_string())),
              "layout");

    // An existing target is left alone, and so is the source.
    const auto again = folder.Write("data/ui/a.ui", "second");
    engine::Log::Capture log;
    // The source has the same readable name as before and so the same hashed name, which the
    // rename above already created.
    EXPECT_FALSE(EncryptionUtil::EncryptFileName(again));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Encrypt File Name Exists"));
    EXPECT_TRUE(std::filesystem::exists(again));
    // A file that does not exist gives an empty result instead of an exception.
    EXPECT_FALSE(EncryptionUtil::GetDecryptData(folder / "missing.conf"));
}
