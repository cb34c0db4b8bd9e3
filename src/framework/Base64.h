#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 with "=" padding, over OpenSSL's block coder.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Nothing for text that is not padded standard Base64 (wrong length, a foreign character, misplaced "=").
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
