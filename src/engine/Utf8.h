#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Strict UTF-8: a sequence is refused when it is truncated, overlong, a surrogate, above U+10FFFF, or starts
// with a continuation byte.
class Utf8 {
public:
    struct Sequence {
        char32_t codePoint = 0;
        size_t length = 0;
    };
    // The sequence starting at `pos`; nothing when it is malformed or `pos` is at the end.
    static std::optional<Sequence> Decode(std::string_view text, size_t pos);
    // The whole text is well-formed: sequence after sequence as Decode takes them, to the last byte.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
