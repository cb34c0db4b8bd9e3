/*
 * Packs small source folders into a temporary output folder and reads the results back through the
 * engine's bundle loader, so the two are checked against one another. The fixture writes one
 * source tree, which the first two tests pack; the refusal test builds a small folder for each bad
 * input instead. Scrambled containers are undone by calling Scramble again with the same key, so
 * packing and reading have to use one key. The PackerLibrary tests need no source tree and call
 * the container and file functions directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "pack/Packer.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kKey = "Test.Key_0123";  // a key of its own, so nothing depends on the build's

// Running Scramble a second time gives the plain container back. A container that does not open,
// or that holds anything besides the expected entry, comes back as a null JSON value, so the
// caller's comparison fails and no missing bundle is dereferenced.
nlohmann::json ReadList(const std::filesystem::path& file, const std::string& entryName) {
    const std::string plain = EncryptionUtil::Scramble(testing_support::TempFolder::Read(file), kKey);
    auto bundle = engine::AssetBundle::LoadFromMemory(plain);
    if (!bundle || bundle->GetAllAssetNames() != std::vector<std::string>{entryName}) return nullptr;
    return nlohmann::json::parse(*bundle->GetEntryBytes(entryName));
}

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset path is made in lower case while the entry keeps its capitals: this becomes
        // data/ui/window/uistart.ui with an entry still called UIStart.prefab.
        in.Write("ui/window/UIStart.prefab", R"({"name":"UIStart"})");
        in.Write("ui/window/bag.ui/icon.png", "png bytes");
        in.Write("ui/window/bag.ui/bag.prefab", R"({"name":"Bag"})");
        in.Write("texture/icon/a.png", "a picture");
        in.Write("conf/prop.json", R"({"prop":[]})");
        in.Write("resources/ui/uistart.prefab", "builtin layout");
        in.Write("resources/version", "1.0.0");
        in.Write("raw/gameflag.json", "{}");
        // The keys are packed asset paths, not source paths, and have to name assets that the tree
        // above yields; an unknown one fails the pack, as the refusal test shows.
        in.Write("pack.json", R"({"major":3,"minor":4,
            "need":{"data/ui/window/uistart.ui":["data/texture/icon/a.texture","data/ui/window/bag.ui"]},
            "type":{"data/texture/icon/a.texture":7}})");
    }

    pack::PackResult Pack() {
        pack::PackOptions options;
        options.key = kKey;
        return pack::Packer::PackFolder(in.path(), out.path(), options);
    }

    testing_support::TempFolder in;
    testing_support::TempFolder out;
};

}  // namespace

TEST_F(PackerTest, WritesBundlesUnderHashedNamesWithBothLists) {
    const auto result = Pack();
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());

    std::vector<std::string> paths;
    for (const auto& file : result.files) {
        paths.push_back(file.path);
        EXPECT_EQ(file.storedName, EncryptionUtil::HashedName(file.path, kKey));
        const std::string stored = testing_support::TempFolder::Read(out / file.storedName);
        // Size and checksum describe the bytes on disk, so for a conf container they are those of
        // the scrambled form.
        EXPECT_EQ(static_cast<std::int64_t>(stored.size()), file.size) << file.path;
        EXPECT_EQ(Util::HashToMD5Hex(stored), file.md5) << file.path;
    }
    // The checks below index by position, so the order matters: the four content assets sorted by
    // path at 0 to 3, then verfile.conf at 4 and the update list at 5.
    EXPECT_EQ(paths, (std::vector<std::string>{"data/conf/prop.conf", "data/texture/icon/a.texture",
                                               "data/ui/window/bag.ui", "data/ui/window/uistart.ui",
                                               "data/conf/verfile.conf", "data/conf/updatefilelist.conf"}));

    // A folder bundle has its namesake first; a plain bundle holds the one source file.
    auto bag =
        engine::AssetBundle::LoadFromFile(out / EncryptionUtil::HashedName("data/ui/window/bag.ui", kKey));
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->GetAllAssetNames(), (std::vector<std::string>{"bag.prefab", "icon.png"}));
    auto start = engine::AssetBundle::LoadFromFile(
        out / EncryptionUtil::HashedName("data/ui/window/uistart.ui", kKey));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->GetAllAssetNames(), std::vector<std::string>{"UIStart.prefab"});

    // Containers of the kind "conf" are scrambled.
    const auto confFile = out / EncryptionUtil::HashedName("data/conf/prop.conf", kKey);
    EXPECT_FALSE(engine::AssetBundle::LooksLikeBundle(testing_support::TempFolder::Read(confFile)));
    EXPECT_EQ(ReadList(confFile, "prop.json"), nlohmann::json::parse(R"({"prop":[]})"));

    const auto verfile =
        ReadList(out / EncryptionUtil::HashedName("data/conf/verfile.conf", kKey), "verfile.json");
    ASSERT_TRUE(verfile.is_object());
    EXPECT_EQ(verfile["major"], 3);
    EXPECT_EQ(verfile["minor"], 4);
    ASSERT_EQ(verfile["patchList"].size(), 4u);
    const auto& uistart = verfile["patchList"][3];
    EXPECT_EQ(uistart["path"], "data/ui/window/uistart.ui");
    EXPECT_EQ(uistart["need"],
              nlohmann::json::parse(R"(["data/texture/icon/a.texture","data/ui/window/bag.ui"])"));
    EXPECT_EQ(verfile["patchList"][1]["type"], 7);

    const auto update = ReadList(out / EncryptionUtil::HashedName("data/conf/updatefilelist.conf", kKey),
                                 "updatefilelist.json");
    // Five entries: the four assets and then verfile.conf. Its checksum can be recorded only once
    // its bytes are final, so verfile has to be made before this list.
    ASSERT_EQ(update["patchList"].size(), 5u);
    EXPECT_EQ(update["patchList"][4]["path"], "data/conf/verfile.conf");
    EXPECT_EQ(update["patchList"][4]["md5"], result.files[4].md5);

    // Files under resources keep their readable path and bytes, and those under raw move to the
    // root of the output; neither gets a hashed name.
    EXPECT_EQ(testing_support::TempFolder::Read(out / "resources/ui/uistart.prefab"), "builtin layout");
    EXPECT_EQ(testing_support::TempFolder::Read(out / "resources/version"), "1.0.0");
    EXPECT_EQ(testing_support::TempFolder::Read(out / "gameflag.json"), "{}");
}

// Packs one tree into two separate folders, so the second run finds nothing of the first. Equal
// checksums mean that nothing that differs between runs, such as the time, may enter a container.
TEST_F(PackerTest, SameSourcesGiveSameChecksums) {
    const auto first = Pack();
    testing_support::TempFolder other;
    pack::PackOptions options;
    options.key = kKey;
    const auto second = pack::Packer::PackFolder(in.path(), other.path(), options);
    ASSERT_TRUE(first.ok && second.ok);
    ASSERT_EQ(first.files.size(), second.files.size());
    for (std::size_t i = 0; i < first.files.size(); ++i) EXPECT_EQ(first.files[i].md5, second.files[i].md5);
}

// A case passes when the pack fails and some error contains the given fragment; other errors may
// stand beside it.
TEST_F(PackerTest, RefusesBadSources) {
    struct Case {
        const char* file;
        const char* bytes;
        const char* error;
    };
    const Case cases[] = {
        {"ui/window/uistart.json", "{}", "data/ui/window/uistart.ui"},  // two sources, one asset
        {"conf/verfile.json", "{}", "written by the packer"},
        {"UI/a.prefab", "{}", "lower case"},
        {"pack.json", R"({"need":{"data/ui/none.ui":[]}})", "unknown asset data/ui/none.ui"},
        {"pack.json", R"({"need":{"data/ui/window/uistart.ui":["data/ui/x.ui"]}})", "needs an unknown asset"},
        {"pack.json", "{not json", "pack.json"},
        {"stray.txt", "x", "unexpected file"},
        {"scene/home/home.scene", R"({"roots": [{"name": 3}]})", "home.scene is not a scene"},
    };
    // A fresh folder per case keeps one bad file from spoiling the next. UIStart.prefab is in all
    // of them and gives the first case its clash, since uistart.json would become
    // data/ui/window/uistart.ui as well.
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        folder.Write("ui/window/UIStart.prefab", "{}");
        folder.Write(c.file, c.bytes);
        const auto result = pack::Packer::PackFolder(folder.path(), out.path());
        EXPECT_FALSE(result.ok) << c.file;
        bool found = false;
        for (const auto& error : result.errors) found = found || error.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.file << ": " << (result.errors.empty() ? "no error" : result.errors.front());
    }
    EXPECT_FALSE(pack::Packer::PackFolder(in / "missing", out.path()).ok);
}

TEST(PackerLibrary, MakesContainersAndScramblesFiles) {
    std::string error;
    const auto conf = pack::Packer::MakeConf("text.json", R"({"t":1})", kKey, error);
    ASSERT_TRUE(conf) << error;
    auto bundle = engine::AssetBundle::LoadFromMemory(EncryptionUtil::Scramble(*conf, kKey));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*bundle->GetEntryBytes("text.json"), R"({"t":1})");

    testing_support::TempFolder folder;
    const auto source = folder.Write("plain.bin", "0123456789abcdefghij");
    // The folder "deep" does not exist yet, so ScrambleFile has to create it for the target.
    ASSERT_TRUE(pack::Packer::ScrambleFile(source, folder / "deep/out.bin", kKey, error)) << error;
    EXPECT_EQ(testing_support::TempFolder::Read(folder / "deep/out.bin"),
              EncryptionUtil::Scramble("0123456789abcdefghij", kKey));
    EXPECT_FALSE(pack::Packer::ScrambleFile(folder / "none", folder / "x", kKey, error));
    // A bundle needs at least one entry, and entry names have to be unique, since entries are
    // looked up by name.
    EXPECT_FALSE(pack::BundleWriter::Make({}, error));
    EXPECT_FALSE(pack::BundleWriter::Make({{"a", "1"}, {"a", "2"}}, error));
}

// Table texts up to the limit are stored, larger ones deflated; the client opens either form, including
// containers written before texts were stored.
TEST(PackerLibrary, TableTextsAreStoredUpToTheLimitAndEveryFormOpens) {
    // Builds compressible text of an exact length: rows are added until there is enough, then the
    // end is cut off. The first row has 22 characters, so the ids run 0, 22, 45 and so on. The
    // result is not valid JSON, so MakeConf has to take a body without parsing it.
    const auto text = [](std::size_t size) {
        std::string t;
        while (t.size() < size) t += R"({"id":)" + std::to_string(t.size()) + R"(,"name":"row"},)";
        t.resize(size);
        return t;
    };
    const auto oldForm = [](const std::string& body) {
        std::string error;
        return EncryptionUtil::Scramble(*pack::BundleWriter::Make({{"t.json", body}}, error), kKey);
    };
    struct Case {
        const char* what;
        std::string body;
        bool old;
        int method;  // of the entry's local header: 0 stored, 8 deflated
    };
    // Taken from the packer, so the cases at the limit and one byte over it move along when the
    // constant changes.
    const std::size_t limit = pack::Packer::kStoredConfBytes;
    const Case cases[] = {
        {"small", text(300), false, 0},
        {"empty", "", false, 0},
        {"at the limit", text(limit), false, 0},
        {"over the limit", text(limit + 1), false, 8},
        {"small, written deflated", text(300), true, 8},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string conf =
            c.old ? oldForm(c.body) : pack::Packer::MakeConf("t.json", c.body, kKey, error).value();
        const std::string plain = EncryptionUtil::Scramble(conf, kKey);
        // Byte 8 is the low byte of the two-byte method field in a ZIP local header, enough to
        // tell 0 from 8. The length check keeps that read inside the container.
        ASSERT_GT(plain.size(), 10u) << c.what;
        EXPECT_EQ(static_cast<unsigned char>(plain[8]), c.method) << c.what;
        auto bundle = engine::AssetBundle::LoadFromMemory(plain);
        ASSERT_TRUE(bundle) << c.what;
        ASSERT_TRUE(bundle->GetEntryBytes("t.json")) << c.what;
        EXPECT_EQ(*bundle->GetEntryBytes("t.json"), c.body) << c.what;
    }
}
