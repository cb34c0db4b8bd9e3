#include <gtest/gtest.h>

#include "framework/Base64.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(Base64Test, StandardAlphabetWithPadding) {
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
    Bytes all(256 * 3 + 1);
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<uint8_t>(i * 7);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, TextThatIsNotBase64IsRefused) {
    for (std::string_view bad : {"Zg=", "Zg", "Z", "Zm9v\n", " Zm9v", "Zm9v Zg==", "Zg=a",
                                 "Z===", "====", "Zm-_", "Zm9vYg==Zg==", "=Zm9", "Zm\0v"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)).has_value());
}

}  // namespace
