/*
 * Checks that files are read back byte for byte and that a missing file gives an empty result, not
 * an error. Each test works in a temporary folder of its own, and the calls are tried with a path
 * object as well as with its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/FileUtil.h"
#include "support/TempFolder.h"

namespace {

// Files of every shape come back whole: sizes around and far beyond one read, bytes of every value.
TEST(FileUtilTest, ReadAllReturnsEveryByte) {
    testing_support::TempFolder folder;
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    std::string large;
    // (3 << 20) / 256 + 7 is 12295 copies of 256 bytes, or 3147520 bytes: 1792 more than 3 MiB, so
    // the size is no round block count.
    for (int i = 0; i < (3 << 20) / 256 + 7; ++i) large += binary;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"one", "x"},
                 {"binary", binary},
                 {"nul", std::string("\0\0\0", 3)},
                 {"page", std::string(4096, 'p')},
                 {"large", large}};
    for (const auto& c : cases) {
        const auto file = folder.Write(c.name, c.bytes);
        // Named by a path and by its text alike.
        for (const auto& read : {engine::FileUtil::ReadAll(file), engine::FileUtil::ReadAll(file.string())}) {
            // An empty file must give a present but empty string, which tells it from a missing
            // one. ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(read.has_value()) << c.name;
            EXPECT_EQ(*read, c.bytes) << c.name;
        }
        EXPECT_TRUE(engine::FileUtil::Exists(file.string())) << c.name;
    }
}

TEST(FileUtilTest, ReadAllOfWhatIsNoFileIsNothing) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(engine::FileUtil::ReadAll(folder / "missing").has_value());
    // Here the parent folder is missing too, which must also end in an empty result.
    EXPECT_FALSE(engine::FileUtil::ReadAll(folder / "missing/below").has_value());
    EXPECT_FALSE(engine::FileUtil::ReadAll((folder / "missing").string()).has_value());
    EXPECT_FALSE(engine::FileUtil::Exists((folder / "missing").string()));
    EXPECT_FALSE(engine::FileUtil::Exists((folder / "missing/below").string()));
    // Exists answers true for a folder as well, so it does not prove that ReadAll will succeed.
    EXPECT_TRUE(engine::FileUtil::Exists(folder.path().string()));
}

}  // namespace
