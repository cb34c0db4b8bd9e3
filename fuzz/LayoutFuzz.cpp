// A layout: a JSON tree of objects with their components and properties.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/assets/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::string error;
    engine::Layout::Parse("fuzz", fuzzing::Text(data, size), error);
    return 0;
}
