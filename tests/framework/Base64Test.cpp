/*
 * Checks Base64 against known texts, by round trips and with malformed input. Encode takes one
 * byte array or a span of pieces, and both must give the same text for the same bytes. Decode
 * returns an optional, so refused text is distinct from the valid empty result.
 */
#include <gtest/gtest.h>

#include "framework/Base64.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(Base64Test, StandardAlphabetWithPadding) {
    // For "f", the bits 01100110 split into 011001 (25, Z) and 10 filled up to 100000 (32, g),
    // then two pads. The last case splits into 62, 63, 63, 62 and so covers both + and /.
    const struct {
        std::string_view plain;
        std::string_view text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xfb\xff\xfe", "+//+"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(Of(c.plain)), c.text);
        const auto decoded = Base64::Decode(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, Of(c.plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    // 769 bytes leave one byte over after the groups of three, so padding is covered. As 7 is odd,
    // every 256 bytes in a row hold each value once, and the three runs put each value at all
    // three places of a group.
    Bytes all(256 * 3 + 1);
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<uint8_t>(i * 7);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, PiecesEncodeAsTheirBytesJoined) {
    // Lengths around the three-byte groups and the eight-byte reads, and a batch larger than the stack chunk
    // the pieces are gathered in.
    const std::vector<std::vector<size_t>> splits = {{},
                                                     {0},
                                                     {1},
                                                     {2},
                                                     {0, 0, 5},
                                                     {1, 1, 1, 1},
                                                     {2, 2, 2},
                                                     {7, 1},
                                                     {8, 3, 9},
                                                     {19, 25, 6, 14},
                                                     {5000, 1, 4000}};
    for (const auto& lengths : splits) {
        std::vector<Bytes> pieces;
        Bytes joined;
        for (const size_t length : lengths) {
            Bytes piece(length);
            // joined.size() is still the offset of this piece, so its bytes depend on where it
            // starts as well as on the index.
            for (size_t i = 0; i < length; ++i) piece[i] = static_cast<uint8_t>(joined.size() * 31 + i * 7);
            joined.insert(joined.end(), piece.begin(), piece.end());
            pieces.push_back(std::move(piece));
        }
        SCOPED_TRACE(joined.size());
        // Piece ends must not produce padding: {1, 1, 1, 1} gives 8 characters as four joined
        // bytes, but would give 16 if each piece were encoded alone.
        EXPECT_EQ(Base64::Encode(std::span<const Bytes>(pieces)), Base64::Encode(joined));
        EXPECT_EQ(Base64::Decode(Base64::Encode(std::span<const Bytes>(pieces))), joined);
    }
}

TEST(Base64Test, TextThatIsNotBase64IsRefused) {
    // Covers missing or surplus padding, data after padding, whitespace and the - and _ of the URL
    // alphabet.
    for (std::string_view bad : {"Zg=", "Zg", "Z", "Zm9v\n", " Zm9v", "Zm9v Zg==", "Zg=a",
                                 "Z===", "====", "Zm-_", "Zm9vYg==Zg==", "=Zm9", "Zm\0v"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
    // The explicit length keeps the NUL inside a text of four characters. A view made from the
    // bare literal ends before it, at "Zm".
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)).has_value());
}

}  // namespace
