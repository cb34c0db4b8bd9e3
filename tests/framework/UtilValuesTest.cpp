/*
 * Pins the exact results of Util's value helpers: conversions, text and path functions, hashes,
 * shuffling, map conversion and angles. The number conversions take an Arg, which can hold text, a
 * number, a bool or null, and answer input they cannot convert with zero and a logged error. Most
 * tests run a table of inputs and expected results first, then open a Log::Capture just before the
 * failing calls, so that its count covers those alone. No fixture is needed; the shuffle test
 * seeds the random generator itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/Util.h"

namespace {

// Text that is no whole number is read as a floating-point number and cut towards zero: "12.99"
// gives 12 and "1e3" gives 1000. Numbers are cut the same way, so -3.7 gives -3, not -4. Spaces
// around the digits are accepted.
TEST(UtilValues, IntParsesTextThenFallsBackToTruncatedFloat) {
    struct Case {
        Arg in;
        int expected;
    };
    const std::vector<Case> cases = {
        {"12", 12}, {"12.99", 12}, {"", 0},   {nullptr, 0}, {" -7 ", -7},
        {3.7f, 3},  {-3.7, -3},    {true, 1}, {5, 5},       {"1e3", 1000},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Int(c.in), c.expected) << c.in.ToString();

    engine::Log::Capture log;
    EXPECT_EQ(Util::Int("abc"), 0);
    // The largest int is 2147483647. Keeping just the low 32 bits of 5000000000 would give
    // 705032704, a believable but wrong value.
    EXPECT_EQ(Util::Int(int64_t{5000000000}), 0) << "out of range is refused, not wrapped";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// 0.125 and 0.375 are exact in binary, so they are true ties at the third decimal: 12.5 hundredths
// go to the even 12, and 37.5 to the even 38.
TEST(UtilValues, FloatRoundsToHundredthsHalvesToEven) {
    struct Case {
        Arg in;
        float expected;
    };
    const std::vector<Case> cases = {
        {"1.234", 1.23f}, {"1.235", 1.24f}, {0.125f, 0.12f}, {0.375f, 0.38f},
        {7, 7.0f},        {nullptr, 0.0f},  {"-2.5", -2.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Util::Float(c.in), c.expected) << c.in.ToString();
    engine::Log::Capture log;
    EXPECT_EQ(Util::Float("no number"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Util.Float"));
}

// 4000000000 fits an unsigned 32-bit value but not a signed one. A fractional number is rounded,
// yet the text "1.5" is refused, because text must spell a whole number. The last failing case
// exceeds the 64-bit range, and each of the three failures logs one error.
TEST(UtilValues, UintAndLongConvertWithRangeChecks) {
    EXPECT_EQ(Util::Uint("4000000000"), 4000000000u);
    EXPECT_EQ(Util::Uint(2.5), 2u) << "halves to even";
    EXPECT_EQ(Util::Uint(3.5f), 4u);
    EXPECT_EQ(Util::Long("9000000000"), 9000000000);
    EXPECT_EQ(Util::Long(-12), -12);
    engine::Log::Capture log;
    EXPECT_EQ(Util::Uint(-1), 0u);
    EXPECT_EQ(Util::Uint("1.5"), 0u);
    EXPECT_EQ(Util::Long("99999999999999999999"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST(UtilValues, BooleanAndDigitTests) {
    EXPECT_TRUE(Util::Boolean("True"));
    EXPECT_TRUE(Util::Boolean("1"));
    EXPECT_TRUE(Util::Boolean(true));
    EXPECT_TRUE(Util::Boolean(1));
    EXPECT_FALSE(Util::Boolean("yes"));
    EXPECT_FALSE(Util::Boolean(nullptr));

    EXPECT_TRUE(Util::IsNumeric("0123"));
    // IsNumeric decodes UTF-8 and accepts digits of other scripts; these four bytes are two
    // characters. Malformed bytes make it answer false. IsNumber accepts only the ASCII digits,
    // and unlike IsNumeric it also accepts empty text.
    EXPECT_TRUE(Util::IsNumeric("\xd9\xa3\xd9\xa4")) << "Arabic-Indic digits are digits";
    EXPECT_FALSE(Util::IsNumeric(""));
    EXPECT_FALSE(Util::IsNumeric("12a"));
    EXPECT_FALSE(Util::IsNumeric("\xff"));
    EXPECT_FALSE(Util::IsNumeric("\xc0\xb1")) << "an overlong \"1\" is no digit";
    EXPECT_TRUE(Util::IsNumber(""));
    EXPECT_TRUE(Util::IsNumber("42"));
    EXPECT_FALSE(Util::IsNumber("-4"));
    EXPECT_FALSE(Util::IsNumber("\xd9\xa3"));
}

// Each part goes through the conversion for the element type, so "3.9" becomes 3 as an int. An
// empty part between separators is kept, but wholly empty text gives no elements rather than one
// empty one.
TEST(UtilValues, StringToTypeArrayConvertsEachPart) {
    EXPECT_EQ(Util::StringToTypeArray<int>("1|2|3.9", '|'), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Util::StringToTypeArray<int64_t>("5000000000,1", ','), (std::vector<int64_t>{5000000000, 1}));
    EXPECT_EQ(Util::StringToTypeArray<std::string>("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Util::StringToTypeArray<float>("0.5", ';'), std::vector<float>{0.5f});
    EXPECT_TRUE(Util::StringToTypeArray<int>("", '|').empty());
    EXPECT_EQ(Util::StringToTypeArray<char>("x|y", '|'), (std::vector<char>{0, 0}))
        << "other types stay default";
}

// The functions differ in which separator they cut at. GenResourcePath drops what follows the last
// dot, so "a.b.c" gives "a.b"; GetPathName takes the part after the last slash and cuts it at its
// first dot, so "a/b.c.d" gives "b". Encode works on UTF-8 bytes: "héllo" is six bytes, hence
// eight base64 characters and no padding.
TEST(UtilTexts, PathsAndNames) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Util::Uid("player_12_34"), "34"},
        {Util::Uid("plain"), "plain"},
        {Util::GetResourceID("data/ui/a.ui", ""), "data/ui/a.ui"},
        {Util::GetResourceID("data/ui/a.ui", "Icon"), "data/ui/a.ui::Icon"},
        {Util::GenResourcePath("a.b.c"), "a.b"},
        {Util::GenResourcePath("abc"), "abc"},
        {Util::GetPathName("data/ui/uistart.ui"), "uistart"},
        {Util::GetPathName("a/b.c.d"), "b"},
        {Util::GetPathName(""), ""},
        {Util::GetPathExtension("a.b.c"), "c"},
        {Util::GetPathExtension("abc"), ""},
        {Util::GetParentPath("a/b/c.png"), "a/b"},
        {Util::GetParentPath("c.png"), ""},
        {Util::ArrayToString(std::vector<int>{1, 2, 3}, ','), "1,2,3"},
        {Util::Encode("héllo"), "aMOpbGxv"},
        {Util::Decode("aMOpbGxv"), "héllo"},
        {Util::Decode("YQ=="), "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    engine::Log::Capture log;
    EXPECT_EQ(Util::Decode("not base64!"), "");
    // Padding may stand only at the end, so a letter after "=" makes the text invalid.
    EXPECT_EQ(Util::Decode("YQ=a"), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// A line without "=" is skipped, a value ends at the next "=", and the first line with a given key
// wins, so k stays "v". The two characters backslash and n in a value become a real line break.
TEST(UtilTexts, ToLocalObjectReadsKeyValueLines) {
    const auto map = Util::ToLocalObject("title=Hello\\nWorld\nskipped line\nk=v=extra\nempty=\nk=second");
    const std::map<std::string, std::string> expected = {
        {"title", "Hello\nWorld"}, {"k", "v"}, {"empty", ""}};
    EXPECT_EQ(map, expected);
    EXPECT_TRUE(Util::ToLocalObject("").empty());
}

TEST(UtilHashes, Md5Forms) {
    EXPECT_EQ(Util::HashToMD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // This form is the middle 16 of the 32 hex digits, in upper case: the first eight and the last
    // eight digits of the hash above are dropped.
    EXPECT_EQ(Util::MD5Encrypt("abc", "unused"), "3CD24FB0D6963F7D");
    engine::Log::Capture log;
    EXPECT_EQ(Util::md5file("/nonexistent/for/sure"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "md5file() fail, error:"));
}

TEST(UtilRandom, ShuffleMovesEveryPlaceIncludingTheLast) {
    // A fixed seed makes the counts below the same on every run.
    engine::Random::InitState(1234);
    const std::vector<int> items = {0, 1, 2, 3};
    std::map<int, int> lastItems;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> shuffled = Util::RandomSortList(items);
        ASSERT_EQ(shuffled.size(), items.size());
        std::vector<int> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, items) << "a permutation";
        ++lastItems[shuffled.back()];
    }
    EXPECT_EQ(lastItems.size(), 4u) << "any item can end up last, the original last one included";
    // An even shuffle puts each of the four items last about 100 times in 400 rounds, so a bound
    // of 50 leaves wide room for chance.
    for (const auto& [item, count] : lastItems) EXPECT_GT(count, 50) << item;
    EXPECT_TRUE(Util::RandomSortList(std::vector<int>{}).empty());
}

// Keys and values are both converted: the text "1" and "10" become the ints 1 and 10. In the other
// direction the int key 7 becomes the text "7".
TEST(UtilMaps, TypedAndUntypedMaps) {
    const std::map<std::string, Arg> table = {{"1", "10"}, {"2", 20}};
    const auto typed = Util::HashtableToDictionary<int, int>(table);
    EXPECT_EQ(typed, (std::map<int, int>{{1, 10}, {2, 20}}));
    const auto untyped = Util::DictionaryToHashtable(std::map<int, std::string>{{7, "x"}});
    ASSERT_EQ(untyped.count("7"), 1u);
    EXPECT_EQ(untyped.at("7").GetString(), "x");
}

TEST(UtilGeometry, GetAngleFollowsItsFormula) {
    // atan2(a.x - b.x, a.z - b.z) in degrees, plus 180.
    EXPECT_DOUBLE_EQ(Util::GetAngle({0, 0, 1}, {0, 0, 0}), 180.0);
    EXPECT_DOUBLE_EQ(Util::GetAngle({1, 0, 0}, {0, 0, 0}), 270.0);
    // The differences are 0 and -1, and atan2(0, -1) is 180 degrees, so this direction comes out
    // as 360 and not 0.
    EXPECT_DOUBLE_EQ(Util::GetAngle({0, 0, 0}, {0, 0, 1}), 360.0);
    EXPECT_DOUBLE_EQ(Util::GetAngle({0, 0, 0}, {1, 5, 0}), 90.0) << "height is ignored";
}

}  // namespace
