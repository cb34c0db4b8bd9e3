/*
 * Checks a UTF-8 decoder from two sides: one call reads a single sequence at a byte position and
 * yields its code point and length, the other judges a whole text. Single sequences are tried at
 * the edges of the one- to four-byte ranges and in malformed forms. Whole texts then place similar
 * faults behind long plain runs, where a check that takes many bytes at once could miss them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Utf8.h"

namespace {

using engine::Utf8;

TEST(Utf8Test, WellFormedSequencesDecode) {
    // The NUL case gives its length because a view built from the bare literal would stop at the
    // terminator and be empty. As a worked case, e4 bd a0 carries the bits 4, 3d and 20, and
    // 0x4000 + 0xf40 + 0x20 = 0x4F60.
    const struct {
        std::string_view text;
        char32_t codePoint;
        size_t length;
    } cases[] = {
        {"A", U'A', 1},
        {std::string_view("\0", 1), 0, 1},
        {"\xc2\x80", 0x80, 2},
        {"\xdf\xbf", 0x7FF, 2},
        {"\xe0\xa0\x80", 0x800, 3},
        {"\xe4\xbd\xa0", 0x4F60, 3},
        {"\xed\x9f\xbf", 0xD7FF, 3},
        {"\xee\x80\x80", 0xE000, 3},
        {"\xf0\x90\x80\x80", 0x10000, 4},
        {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto sequence = Utf8::Decode(c.text, 0);
        ASSERT_TRUE(sequence);
        EXPECT_EQ(sequence->codePoint, c.codePoint);
        EXPECT_EQ(sequence->length, c.length);
    }
}

TEST(Utf8Test, MalformedSequencesAreRefused) {
    for (std::string_view bad : {
             "\x80",              // a continuation byte first
             "\xbf",              //
             "\xc0\x80",          // overlong forms
             "\xc1\xbf",          //
             "\xe0\x9f\xbf",      //
             "\xf0\x8f\xbf\xbf",  //
             "\xed\xa0\x80",      // surrogates
             "\xed\xbf\xbf",      //
             "\xf4\x90\x80\x80",  // above U+10FFFF
             "\xf8\x88\x80\x80",  // no such lead byte
             "\xff",              //
             "\xc3",              // truncated
             "\xe4\xbd",          //
             "\xf0\x90\x80",      //
             "\xc3\x41",          // a foreign byte where a continuation belongs
         }) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_FALSE(Utf8::Decode(bad, 0));
    }
}

TEST(Utf8Test, DecodesAtAPositionAndNothingPastTheEnd) {
    const std::string_view text = "a\xc3\xa9";
    // The bytes c3 a9 give 3 * 64 + 0x29 = 0xE9. Position 3 equals the text's size and 99 lies far
    // past it; both must give an empty result.
    EXPECT_EQ(Utf8::Decode(text, 1)->codePoint, 0xE9u);
    EXPECT_FALSE(Utf8::Decode(text, 2)) << "inside a sequence";
    EXPECT_FALSE(Utf8::Decode(text, 3));
    EXPECT_FALSE(Utf8::Decode(text, 99));
}

TEST(Utf8Test, WholeTextsAreValidOnlyWhenEverySequenceIs) {
    const std::string ascii(40, 'a');
    const struct {
        // Owned strings, because the concatenations below are temporaries that a view would
        // outlive.
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x94\xa5", true},
        {ascii + "\xc3\xa9" + ascii, true},
        {ascii + "\xff", false},                  // past a whole run of plain bytes
        {std::string(31, 'a') + "\xc3", false},   // cut off at the very end
        {ascii + "\xc0\xaf", false},              // overlong "/"
        {ascii + "\xed\xa0\x80" + ascii, false},  // a surrogate
        {"\xf4\x90\x80\x80", false},              // above U+10FFFF
        {"a\xa9", false},                         // a continuation with no lead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid);
    }
}

TEST(Utf8Test, AStrayByteIsFoundAtEveryPlaceOfALongText) {
    for (size_t at = 0; at < 100; ++at) {
        std::string text(100, 'x');
        // The stray byte follows an 'x' or opens the text, so it never has a lead byte before it.
        text[at] = '\x80';
        EXPECT_FALSE(Utf8::IsValid(text)) << "at " << at;
    }
}

}  // namespace
