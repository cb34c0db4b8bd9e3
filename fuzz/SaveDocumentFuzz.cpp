// Save documents from outside: the input read as a document, and as the plain text of one (encrypted first,
// so that the tags themselves are explored). Every read ends in a tree or an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/save/AESEncryption.h"
#include "framework/save/DataSaveParser.h"

namespace {
constexpr const char* kKey = "fuzzk3y0123abcde";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto direct = DataSaveParser::Parse(input, kKey);
    if (direct.ok() == !direct.error().empty()) __builtin_trap();
    const auto document = AESEncryption::AESEncrypt(input, kKey);
    if (!document.ok()) return 0;
    const auto read = DataSaveParser::Parse(document.value(), kKey);
    if (read.ok() == !read.error().empty()) __builtin_trap();
    // What was read writes again, unless a name holds what a tag cannot.
    if (read.ok() && !read.value().isNull()) {
        const auto written = DataSaveParser::Write(read.value(), kKey);
        if (written.ok()) {
            const auto again = DataSaveParser::Parse(written.value(), kKey);
            if (!again.ok() || !(again.value() == read.value())) __builtin_trap();
        }
    }
    return 0;
}
