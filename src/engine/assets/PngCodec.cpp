/*
 * Converts between PNG bytes and RGBA pixel buffers, reporting failure through `error` and an
 * empty result. Decoding checks the signature, reads the header, bounds the size and only then
 * allocates and reads the pixels; encoding asks libpng for the size before it writes.
 */
#include "engine/assets/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {
// Releases libpng's internal state on every return path. The `png_image` must be zeroed before use
// and must outlive the guard.
struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};
}  // namespace

std::optional<Image> PngCodec::Decode(std::string_view bytes, std::string& error) {
    if (!HasPngSignature(bytes)) {
        error = "not a PNG file";
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return std::nullopt;
    }
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits. 8192 by 8192 is
    // exactly the limit and passes.
    if (image.width == 0 || image.height == 0 ||
        std::int64_t{image.width} * std::int64_t{image.height} > kMaxPixels) {
        error = "picture size out of range";
        return std::nullopt;
    }
    // Set before sizing the buffer, since `PNG_IMAGE_SIZE` depends on the format: four bytes per
    // pixel here.
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> PngCodec::Encode(const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "pixel buffer does not match the picture size";
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    ImageGuard guard{&png};
    png_alloc_size_t size = 0;
    // With a null buffer libpng only computes the size needed; the second call writes into a
    // string of that size and updates `size` to the bytes written.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

bool PngCodec::HasPngSignature(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

}  // namespace engine
