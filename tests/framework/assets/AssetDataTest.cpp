/*
 * Checks how AssetData turns the JSON text of an update list into entries looked up by path.
 * Initialize replaces whatever was loaded before, and the lookups, counts and sizes then answer
 * from the new entries. Faults are handled at two levels: a fault in the list as a whole leaves it
 * invalid and empty with one logged error, while a fault in one entry drops that entry and keeps
 * the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/assets/AssetData.h"

TEST(AssetData, IndexesEntriesAndKeepsTheFirstOfAPath) {
    AssetData data;
    engine::Log::Capture log;
    // Three of the five entries are kept. The second "data/ui/a.ui" is logged and ignored, and the
    // entry without a path has no key to be stored under.
    data.Initialize(R"({"major":2,"minor":5,"patchList":[
        {"path":"data/ui/a.ui","md5":"m1","size":10,"type":1,"need":["data/texture/t.texture"]},
        {"path":"data/texture/t.texture","md5":"m2","size":2147483647},
        {"path":"data/ui/a.ui","md5":"dup","size":1},
        {"md5":"nopath","size":3},
        {"path":"data/UI/A.ui","md5":"m3","size":2147483647}]})");
    EXPECT_TRUE(data.valid());
    EXPECT_EQ(data.json.major, 2);
    EXPECT_EQ(data.json.minor, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exist file = data/ui/a.ui"));
    ASSERT_TRUE(data.GetResConfigById("data/ui/a.ui"));
    EXPECT_EQ(data.GetResConfigById("data/ui/a.ui")->md5, "m1");
    EXPECT_EQ(data.GetResConfigById("data/ui/a.ui")->need,
              std::vector<std::string>{"data/texture/t.texture"});
    EXPECT_TRUE(data.GetResConfigById("data/texture/t.texture")->need.empty());
    EXPECT_TRUE(data.IsExist("data/UI/A.ui"));  // exact text: another key
    EXPECT_EQ(data.resourceConfDict.size(), 3u);
    // The sum is 4294967304, which does not fit in 32 bits, so the total must be 64-bit. The sizes
    // 1 and 3 of the two dropped entries are not in it.
    EXPECT_EQ(data.TotalSize(), 10 + 2 * std::int64_t{2147483647});
    EXPECT_FALSE(data.IsCountZero());

    data.Initialize(R"({"major":1,"minor":0,"patchList":[]})");
    EXPECT_TRUE(data.IsCountZero());
}

TEST(AssetData, BadListsAreLoggedAndLeaveAnEmptyList) {
    // In order: text that is no JSON, a top level that is no object, a version number given as
    // text, a patchList that is no array, and a minor too large for 32 bits.
    const char* texts[] = {
        "not json at all",
        "[1,2,3]",
        R"({"major":"1","minor":0,"patchList":[]})",
        R"({"major":1,"minor":0,"patchList":{"path":"data/ui/a.ui"}})",
        R"({"major":1,"minor":99999999999,"patchList":[]})",
    };
    for (const char* text : texts) {
        AssetData data;
        // An entry is loaded first, so an empty list afterwards shows that the failed call also
        // cleared the old content. The capture starts after this call and sees the second one
        // alone.
        data.Initialize(R"({"patchList":[{"path":"data/ui/old.ui"}]})");
        engine::Log::Capture log;
        data.Initialize(text);
        EXPECT_FALSE(data.valid()) << text;
        EXPECT_TRUE(data.IsCountZero()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
    }
}

TEST(AssetData, DropsEntriesWithWrongTypesOrHostilePaths) {
    AssetData data;
    engine::Log::Capture log;
    // One entry of thirteen is good, and the other twelve log one error each. Sizes must be
    // numbers from 0 up, and 4294967296 is 2 to the power 32, which would become 0 if cut to 32
    // bits. Paths in "need" are held to the same rule as an entry's own path: relative and without
    // climbing.
    data.Initialize(R"({"major":1,"minor":0,"patchList":[
        {"path":"data/ui/good.ui","md5":"ok","size":1},
        {"path":7},
        {"path":"data/ui/b.ui","md5":5},
        {"path":"data/ui/c.ui","size":"12"},
        {"path":"data/ui/d.ui","size":-1},
        {"path":"data/ui/e.ui","size":4294967296},
        {"path":"data/ui/f.ui","need":"data/ui/good.ui"},
        {"path":"data/ui/g.ui","need":[3]},
        {"path":"data/ui/h.ui","need":["../../etc/passwd"]},
        {"path":"../../etc/passwd"},
        {"path":"/data/ui/abs.ui"},
        {"path":"data\\ui\\win.ui"},
        "just a string"]})");
    EXPECT_TRUE(data.valid());
    EXPECT_EQ(data.resourceConfDict.size(), 1u);
    EXPECT_TRUE(data.IsExist("data/ui/good.ui"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 12u);
    EXPECT_TRUE(log.Contains("../../etc/passwd"));
}

// The list is read as its document says, however its keys are repeated, escaped or nested.
TEST(AssetData, ReadsRepeatedEscapedAndNestedKeysAsTheDocumentHoldsThem) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;  // indexed, in any order
        // Stays 0 for the rows whose text gives no major, which is also what the parsed list must
        // then report.
        std::int32_t major = 0;
    };
    const Case cases[] = {
        {R"({"major":"x","major":2,"patchList":[{"path":7,"path":"data/ui/a.ui","size":-1,"size":1}]})",
         {"data/ui/a.ui"},
         2},
        {R"({"patchList":[{"path":"data/ui/old.ui"}],"patchList":[{"path":"data/ui/new.ui"}]})",
         {"data/ui/new.ui"}},
        {R"({"p\u0061tchList":[{"p\u0061th":"data/ui/\u0061.ui","need":["data/ui/\u0062.ui"]}]})",
         {"data/ui/a.ui"}},
        {R"({"extra":{"patchList":[1],"major":5},"patchList":[{"path":"data/ui/a.ui","x":[{"path":"no"}]}]})",
         {"data/ui/a.ui"}},
        {R"({"patchList":[{"path":"data/ui/a.ui","need":null},{"need":["data/ui/x.ui"],"need":[1]}]})",
         {"data/ui/a.ui"}},
    };
    for (const Case& c : cases) {
        AssetData data;
        engine::Log::Capture log;
        data.Initialize(c.text);
        EXPECT_TRUE(data.valid()) << c.text;
        EXPECT_EQ(data.json.major, c.major) << c.text;
        EXPECT_EQ(data.resourceConfDict.size(), c.paths.size()) << c.text;
        for (const auto& path : c.paths) EXPECT_TRUE(data.IsExist(path)) << c.text << " " << path;
    }
    AssetData data;
    data.Initialize(R"({"patchList":[{"path":"data/ui/a.ui","need":["data/ui/b.ui"]}]})");
    ASSERT_TRUE(data.GetResConfigById("data/ui/a.ui"));
    EXPECT_EQ(data.GetResConfigById("data/ui/a.ui")->need, std::vector<std::string>{"data/ui/b.ui"});
    engine::Log::Capture log;
    // A null patchList makes the whole list invalid, unlike a null "need", which leaves its entry
    // in place.
    data.Initialize(R"({"patchList":null})");
    EXPECT_FALSE(data.valid());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}
