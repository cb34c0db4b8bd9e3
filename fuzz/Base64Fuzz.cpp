// Base64 text from outside; what decodes must come back the same through the encoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "framework/Base64.h"
#include "framework/Util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string_view text = fuzzing::Text(data, size);
    if (const auto bytes = Base64::Decode(text); bytes && Base64::Decode(Base64::Encode(*bytes)) != bytes) {
        std::abort();
    }
    Util::Decode(text);
    return 0;
}
