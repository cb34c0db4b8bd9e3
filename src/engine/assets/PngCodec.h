#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// PNG decode and encode through libpng's simplified interface.
class PngCodec {
public:
    // Refuse pictures larger than this many pixels: a damaged header must not allocate gigabytes.
    static constexpr std::int64_t kMaxPixels = std::int64_t{64} << 20;

    static std::optional<Image> Decode(std::string_view bytes, std::string& error);
    static std::optional<std::string> Encode(const Image& image, std::string& error);
    static bool HasPngSignature(std::string_view bytes);
};

}  // namespace engine
