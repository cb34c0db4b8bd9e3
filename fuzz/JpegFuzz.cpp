// A JPEG picture from a download.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/assets/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto image = engine::JpegCodec::Decode(fuzzing::Text(data, size), error);
    // The cast comes first so that the product is computed in size_t; a 2 by 3 picture must hold
    // 24 bytes.
    if (image && image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        __builtin_trap();
    return 0;
}
