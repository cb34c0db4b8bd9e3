// A material: its shader name and properties.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    std::string error;
    engine::Material::Decode("fuzz", fuzzing::Text(data, size), error);
    return 0;
}
