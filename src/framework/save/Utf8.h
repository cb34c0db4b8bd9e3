#pragma once

#include <string_view>

// Checks of UTF-8 text.
class Utf8 {
public:
    Utf8() = delete;

    // Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or code points
    // past U+10FFFF.
    static bool IsValid(std::string_view text);
};
