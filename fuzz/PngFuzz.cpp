// A PNG picture from a bundle or a download.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/assets/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::PngCodec::Decode(fuzzing::Text(data, size), error);
    return 0;
}
