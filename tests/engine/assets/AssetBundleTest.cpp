/*
 * Packs small archives in memory, opens them as bundles from bytes or from a file, and checks how
 * entries are listed, found and dropped again. The failure test starts from one good archive and
 * damages copies of it at chosen offsets. Opening a damaged copy must give null and log an error
 * that carries the name the caller passed.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/assets/AssetBundle.h"
#include "pack/BundleWriter.h"
#include "support/TempFolder.h"

namespace {

std::string MakeBundle(const std::vector<pack::BundleEntry>& entries) {
    std::string error;
    auto bytes = pack::BundleWriter::Make(entries, error);
    EXPECT_TRUE(bytes) << error;
    // When packing fails the test is marked failed and an empty string comes back, so the caller
    // goes on to a bundle that will not open.
    return bytes.value_or("");
}

// Order matters: the tests expect this listing order, and the lookups return these positions, 0 to
// 2.
const std::vector<pack::BundleEntry> kEntries = {
    {"uistart.prefab", R"({"name":"UIStart"})"},
    {"icons/a.png", std::string(300, 'x')},
    {"readme.txt", "hello"},
};

}  // namespace

TEST(AssetBundle, OpensFromMemoryAndFileWithTheMainAssetFirst) {
    const std::string bytes = MakeBundle(kEntries);
    testing_support::TempFolder folder;
    const auto file = folder.Write("b.ui", bytes);
    for (const auto& bundle :
         {engine::AssetBundle::LoadFromMemory(bytes), engine::AssetBundle::LoadFromFile(file)}) {
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->GetAllAssetNames(),
                  (std::vector<std::string>{"uistart.prefab", "icons/a.png", "readme.txt"}));
        ASSERT_TRUE(bundle->GetEntryBytes("readme.txt"));
        EXPECT_EQ(*bundle->GetEntryBytes("readme.txt"), "hello");
        EXPECT_EQ(*bundle->GetEntryBytes("icons/a.png"), std::string(300, 'x'));
    }
}

TEST(AssetBundle, FindsEntriesByExactNameThenCaseThenStem) {
    auto bundle = engine::AssetBundle::LoadFromMemory(MakeBundle(kEntries));
    ASSERT_TRUE(bundle);
    // "README.TXT" matches when case is ignored. "UIStart" and "a" match on the file name without
    // folder or extension, so "a" finds "icons/a.png". No match gives -1, or a null pointer when
    // bytes are asked for.
    EXPECT_EQ(bundle->FindEntry("icons/a.png"), 1);
    EXPECT_EQ(bundle->FindEntry("README.TXT"), 2);
    EXPECT_EQ(bundle->FindEntry("UIStart"), 0);
    EXPECT_EQ(bundle->FindEntry("a"), 1);
    EXPECT_EQ(bundle->FindEntry("missing"), -1);
    EXPECT_EQ(bundle->GetEntryBytes("missing"), nullptr);
}

TEST(AssetBundle, UnloadDropsTheContents) {
    auto bundle = engine::AssetBundle::LoadFromMemory(MakeBundle(kEntries));
    ASSERT_TRUE(bundle);
    bundle->Unload();
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_EQ(bundle->GetEntryBytes("readme.txt"), nullptr);
}

TEST(AssetBundle, DamagedInputIsALoggedFailure) {
    const std::string good = MakeBundle({{"big.txt", std::string(4000, 'a') + std::string(4000, 'b')}});
    std::string flipped = good;
    // With no extra field, the data starts after the 30-byte local header and the 7-byte name, at
    // offset 37.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x5a);  // inside the compressed data of the only entry
    // The directory's uncompressed size one more or one less than the data inflates to.
    const auto resized = [&good](int delta) {
        std::string bytes = good;
        // This signature opens an entry's record in a ZIP central directory, and the uncompressed
        // size sits 24 bytes into it. The size is 8000, or 0x1F40, so adding or taking one changes
        // the low byte alone, with no carry.
        const std::size_t directory = bytes.rfind(std::string("PK\x01\x02", 4));
        EXPECT_NE(directory, std::string::npos);
        bytes[directory + 24] = static_cast<char>(bytes[directory + 24] + delta);  // 8000: low byte 0x40
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated end record", good.substr(0, good.size() - 4)},
        {"flipped byte", flipped},
        {"size too large", resized(1)},
        {"size too small", resized(-1)},
        {"not an archive", "this is plain text, not a bundle"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so an earlier message cannot satisfy the check.
        engine::Log::Capture log;
        EXPECT_FALSE(engine::AssetBundle::LoadFromMemory(c.bytes, c.what)) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.what)) << c.what;
    }
    engine::Log::Capture log;
    EXPECT_FALSE(engine::AssetBundle::LoadFromFile("/nonexistent/folder/x.ui"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "x.ui"));
}
