/*
 * Decodes JPEG bytes into RGBA pixels through libjpeg and turns the library's fatal errors into an
 * ordinary failure with a message. Decode checks the signature, owns the DecodeState and calls
 * Run, which fills it. A fatal error jumps from the library back into Run, so the decompressor is
 * released by the state's destructor, whichever way Run ends.
 */
#include "engine/assets/JpegCodec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the decoder.
struct ErrorManager {
    // Must stay the first member: OnFatal casts the library's pointer to this base back to the
    // whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnFatal(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Drops warnings and trace messages. libjpeg carries on after a warning, so a picture with slight
// damage can still decode.
void OnMessage(j_common_ptr, int) {}

// Everything that needs freeing lives outside the jumping frame; no C++ object with a destructor is
// created between setjmp and the end of the read.
struct DecodeState {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    Image out;
    // Set once the decompressor exists, so that the destructor does not destroy one that was never
    // made.
    bool created = false;
    ~DecodeState() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

bool Run(DecodeState& s, std::string_view bytes, std::string& error) {
    s.info.err = jpeg_std_error(&s.errors.base);
    s.errors.base.error_exit = OnFatal;
    s.errors.base.emit_message = OnMessage;
    // Must come before the first library call that can fail, or OnFatal would jump to an unset
    // target. A jump arrives here with a nonzero value.
    if (setjmp(s.errors.jump)) {
        error = s.errors.message;
        return false;
    }
    jpeg_create_decompress(&s.info);
    s.created = true;
    jpeg_mem_src(&s.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&s.info, TRUE) != JPEG_HEADER_OK) {
        error = "no JPEG header";
        return false;
    }
    // Checked before any pixel memory is reserved. The product is taken in 64 bits because 65500 x
    // 65500 does not fit a signed 32-bit integer.
    if (s.info.image_width == 0 || s.info.image_height == 0 ||
        std::int64_t{s.info.image_width} * std::int64_t{s.info.image_height} > PngCodec::kMaxPixels) {
        error = "picture size out of range";
        return false;
    }
    // Set after the header is read, which picks a default, and before decompression starts, which
    // fixes the format. Alpha comes out opaque.
    s.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&s.info);
    const auto width = static_cast<std::size_t>(s.info.output_width);
    const auto height = static_cast<std::size_t>(s.info.output_height);
    s.out.width = static_cast<int>(width);
    s.out.height = static_cast<int>(height);
    s.out.rgba.resize(width * height * 4);
    while (s.info.output_scanline < s.info.output_height) {
        // jpeg_read_scanlines advances output_scanline itself, which ends the loop. At width 640,
        // row 2 starts at byte 2 * 640 * 4 = 5120.
        JSAMPROW row = s.out.rgba.data() + static_cast<std::size_t>(s.info.output_scanline) * width * 4;
        jpeg_read_scanlines(&s.info, &row, 1);
    }
    jpeg_finish_decompress(&s.info);
    return true;
}

}  // namespace

bool JpegCodec::HasJpegSignature(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Image> JpegCodec::Decode(std::string_view bytes, std::string& error) {
    if (!HasJpegSignature(bytes)) {
        error = "not a JPEG file";
        return std::nullopt;
    }
    DecodeState state;
    if (!Run(state, bytes, error)) return std::nullopt;
    return std::move(state.out);
}

}  // namespace engine
