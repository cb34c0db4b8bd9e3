#include "framework/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace {

// Six bits per character of the standard alphabet; kForeign for every other character.
constexpr uint16_t kForeign = 0x100;
constexpr std::array<uint16_t, 256> kDecode = [] {
    std::array<uint16_t, 256> table{};
    table.fill(kForeign);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint16_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}();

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
    if (!DecodeInto(text, bytes)) return std::nullopt;
    return bytes;
}

bool Base64::DecodeInto(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (text.empty()) {
        return true;
    }
    // Checked here: only whole groups of four characters of the alphabet, "=" only at the very end.
    if (text.size() % 4 != 0) {
        return false;
    }
    size_t padding = 0;
    if (text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    bytes.resize(text.size() / 4 * 3 - padding);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    uint8_t* out = bytes.data();
    // No branch per character: a foreign one anywhere fails the whole text at the end.
    uint32_t foreign = 0;
    const size_t whole = text.size() / 4 - (padding ? 1 : 0);
    for (size_t group = 0; group < whole; ++group, in += 4, out += 3) {
        const uint32_t a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        foreign |= a | b | c | d;
        const uint32_t bits = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<uint8_t>(bits >> 16);
        out[1] = static_cast<uint8_t>(bits >> 8);
        out[2] = static_cast<uint8_t>(bits);
    }
    if (padding) {
        const uint32_t a = kDecode[in[0]], b = kDecode[in[1]], c = padding == 1 ? kDecode[in[2]] : 0;
        foreign |= a | b | c;
        const uint32_t bits = (a << 18) | (b << 12) | (c << 6);
        out[0] = static_cast<uint8_t>(bits >> 16);
        if (padding == 1) out[1] = static_cast<uint8_t>(bits >> 8);
    }
    if (foreign & kForeign) {
        bytes.clear();
        return false;
    }
    return true;
}
