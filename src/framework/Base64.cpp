#include "framework/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>

namespace {

bool IsAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    if (bytes.empty()) {
        return text;
    }
    // OpenSSL takes int lengths; larger inputs go through in slices of whole 3-byte groups.
    constexpr size_t slice = size_t{3} << 28;
    text.resize((bytes.size() + 2) / 3 * 4);
    size_t written = 0;
    for (size_t offset = 0; offset < bytes.size(); offset += slice) {
        const size_t n = std::min(slice, bytes.size() - offset);
        written +=
            static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                                                bytes.data() + offset, static_cast<int>(n)));
    }
    text.resize(written);
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    if (text.empty()) {
        return bytes;
    }
    // Checked here rather than trusting the block coder, which skips blanks and pads silently.
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    bytes.resize(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) != bytes.size()) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}
