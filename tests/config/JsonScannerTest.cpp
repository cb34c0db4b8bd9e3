#include <gtest/gtest.h>

#include <string>

#include "config/JsonScanner.h"

namespace {

// Every event as a short word, so a case states the whole sequence.
class Events : public JsonScanner::Handler {
public:
    std::string seen;

    bool Null() override { return Add("null"); }
    bool Bool(bool value) override { return Add(value ? "true" : "false"); }
    bool Int(int64_t value) override { return Add("i" + std::to_string(value)); }
    bool UInt(uint64_t value) override { return Add("u" + std::to_string(value)); }
    bool Float(double value) override { return Add("d" + std::to_string(value)); }
    bool String(std::string_view value) override { return Add("s:" + std::string(value)); }
    bool Key(std::string_view key) override { return Add("k:" + std::string(key)); }
    bool StartObject() override { return Add("{"); }
    bool EndObject() override { return Add("}"); }
    bool StartArray() override { return Add("["); }
    bool EndArray() override { return Add("]"); }
    void Error(std::size_t, const std::string&) override { Add("!"); }

private:
    bool Add(const std::string& word) {
        if (!seen.empty()) seen += ' ';
        seen += word;
        return true;
    }
};

struct Case {
    const char* name;
    std::string text;
    bool accepted;
    const char* events;  // up to and including "!" where the text breaks off
};

class JsonScannerCases : public testing::TestWithParam<Case> {};

TEST_P(JsonScannerCases, HandsOverTheValuesInTextOrder) {
    const Case& c = GetParam();
    Events events;
    EXPECT_EQ(JsonScanner::Scan(c.text, events), c.accepted);
    EXPECT_EQ(events.seen, c.events);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonScannerCases,
    testing::Values(
        Case{"Nested", R"( {"a": [1, -2, 0.5, true, null, {}], "b": {"c": []}} )", true,
             "{ k:a [ u1 i-2 d0.500000 true null { } ] k:b { k:c [ ] } }"},
        // Integers as the JSON library classes them: too large for 64 bits is a double.
        Case{
            "IntegerKinds", "[0, -0, 18446744073709551615, -9223372036854775808, 18446744073709551616, 1e2]",
            true,
            "[ u0 i0 u18446744073709551615 i-9223372036854775808 d18446744073709551616.000000 d100.000000 ]"},
        Case{"Underflow", "[1e-400]", true, "[ d0.000000 ]"}, Case{"Overflow", "[1e400]", false, "[ !"},
        Case{"Escapes", R"(["a\"\\\/\b\f\n\r\t", "\u00e9\ud83d\ude00"])", true,
             "[ s:a\"\\/\b\f\n\r\t s:\xc3\xa9\xf0\x9f\x98\x80 ]"},
        Case{"Utf8InPlace", "[\"\xe2\x82\xac\"]", true, "[ s:\xe2\x82\xac ]"},
        Case{"ByteOrderMark", "\xef\xbb\xbf[]", true, "[ ]"},
        Case{"NulEndsTheText", "[1]\0 garbage"s, true, "[ u1 ]"}, Case{"Empty", "", false, "!"},
        Case{"LeadingZero", "[01]", false, "[ u0 !"}, Case{"TrailingComma", "[1,]", false, "[ u1 !"},
        Case{"MissingColon", R"({"a" 1})", false, "{ k:a !"}, Case{"KeyNotString", "{1:2}", false, "{ !"},
        Case{"TrailingGarbage", "{} x", false, "{ } !"},
        Case{"Unclosed", R"({"a": [1)", false, "{ k:a [ u1 !"}, Case{"BadLiteral", "[tru]", false, "[ !"},
        Case{"BadEscape", R"(["\x"])", false, "[ !"}, Case{"LoneLowSurrogate", R"(["\udc00"])", false, "[ !"},
        Case{"LoneHighSurrogate", R"(["\ud800x"])", false, "[ !"},
        Case{"ControlCharacter", "[\"a\tb\"]", false, "[ !"},
        Case{"OverlongUtf8", "[\"\xc0\xaf\"]", false, "[ !"},
        Case{"EncodedSurrogate", "[\"\xed\xa0\x80\"]", false, "[ !"},
        Case{"TruncatedUtf8", "[\"\xe2\x82", false, "[ !"},
        Case{"BrokenByteOrderMark", "\xef\xbb[]", false, "!"},
        Case{"Comment", "[1] // no", false, "[ u1 ] !"}, Case{"FractionWithoutDigits", "[1.]", false, "[ !"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Nesting is bounded by memory, not by the call stack.
TEST(JsonScanner, ReadsDeepNesting) {
    const std::size_t depth = 200000;
    Events events;
    EXPECT_TRUE(JsonScanner::Scan(std::string(depth, '[') + std::string(depth, ']'), events));
    EXPECT_EQ(events.seen.size(), depth * 4 - 1);
}

// A handler that says stop ends the reading at once, without an error.
TEST(JsonScanner, StopsWhenTheHandlerSaysSo) {
    class StopAtKey : public Events {
        bool Key(std::string_view) override { return false; }
    } events;
    EXPECT_FALSE(JsonScanner::Scan(R"({"a": 1})", events));
    EXPECT_EQ(events.seen, "{");
}

// Long strings and runs of white space are read a word at a time: whatever breaks a plain run is found at
// every place in it, and runs of any length and mix end where they should.
TEST(JsonScanner, FindsWhatEndsAPlainRunAtEveryPlace) {
    struct Piece {
        std::string text;   // as written in the string
        std::string value;  // as handed over; empty for a text that must be refused
    };
    const Piece pieces[] = {{"\\\"", "\""},   {"\\\\", "\\"}, {"\xc3\xa9", "\xc3\xa9"},
                            {"\x7f", "\x7f"}, {"\x01", ""},   {"\x80", ""}};
    for (const Piece& piece : pieces) {
        for (std::size_t at = 0; at <= 17; ++at) {
            const std::string before(at, 'a');
            const std::string after(20 - at, 'b');
            Events events;
            const bool ok = JsonScanner::Scan("[\"" + before + piece.text + after + "\"]", events);
            EXPECT_EQ(ok, !piece.value.empty()) << piece.text << " at " << at;
            if (ok) {
                EXPECT_EQ(events.seen, "[ s:" + before + piece.value + after + " ]")
                    << piece.text << " at " << at;
            }
        }
    }
    for (std::size_t blanks = 0; blanks <= 19; ++blanks) {
        for (const char* tail : {"", "\t", "\n  ", "x"}) {
            const std::string space = std::string(blanks, ' ') + tail;
            Events events;
            const bool ok =
                JsonScanner::Scan("{" + space + "\"k\"" + space + ":" + space + "1" + space + "}", events);
            const bool refused = std::string(tail) == "x";
            EXPECT_EQ(ok, !refused) << blanks << " blanks then " << tail;
            if (!refused) {
                EXPECT_EQ(events.seen, "{ k:k u1 }") << blanks;
            }
        }
    }
}

}  // namespace
