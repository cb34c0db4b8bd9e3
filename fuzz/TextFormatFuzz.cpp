// A text of the text table used as a format, filled with values of every kind the game passes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "framework/StringFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view format = fuzzing::Text(data, size);
    StringFormat::Format(format, 42, -7.25, "name", true, int64_t{-5000000000}, 0.1f, 'x');
    StringFormat::Format(format);
    return 0;
}
