/*
 * Encodes small RGBA images to PNG and decodes them again, expecting identical bytes, then checks
 * that broken files and a buffer of the wrong size are refused with null.
 */
#include <gtest/gtest.h>

#include "engine/assets/PngCodec.h"

TEST(PngCodec, RoundTripsPixels) {
    engine::Image image;
    image.width = 3;
    image.height = 2;
    // Red runs from 0 to 200 in steps of 40 and blue counts down from 255, so swapped pixels or
    // channels would show. Alpha 128 reveals a codec that drops transparency.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(i * 40), 7, static_cast<std::uint8_t>(255 - i), 128});
    std::string error;
    auto png = engine::PngCodec::Encode(image, error);
    ASSERT_TRUE(png) << error;
    EXPECT_TRUE(engine::PngCodec::HasPngSignature(*png));
    auto decoded = engine::PngCodec::Decode(*png, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, image.rgba);
}

TEST(PngCodec, RejectsDamagedPicturesAndBadBuffers) {
    engine::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    std::string error;
    const std::string png = engine::PngCodec::Encode(image, error).value();
    // The second text has a correct PNG signature and fails only on what follows it.
    for (const std::string& bad :
         {png.substr(0, png.size() / 2), std::string("\x89PNG\r\n\x1a\n garbage", 17), std::string("GIF89a"),
          std::string()}) {
        error.clear();
        EXPECT_FALSE(engine::PngCodec::Decode(bad, error));
        EXPECT_FALSE(error.empty());
    }
    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes; this leaves 15.
    image.rgba.pop_back();
    EXPECT_FALSE(engine::PngCodec::Encode(image, error));
}
