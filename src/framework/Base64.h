#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 with "=" padding; decoding checks the text in the same pass.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // The pieces one after another, as one text, without joining them first.
    static std::string Encode(std::span<const std::vector<uint8_t>> pieces);
    // Nothing for text that is not padded standard Base64 (wrong length, a foreign character, misplaced "=").
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    // As Decode, into `bytes` (reused between calls); false and `bytes` empty for text that is not Base64.
    static bool DecodeInto(std::string_view text, std::vector<uint8_t>& bytes);
};
