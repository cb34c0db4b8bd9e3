#include "framework/Base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two characters per twelve bits, so that a group of three bytes takes two look-ups.
constexpr std::array<std::array<char, 2>, 4096> kPairs = [] {
    std::array<std::array<char, 2>, 4096> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return table;
}();

char* EncodeGroup(char* out, const uint8_t* in) {
    const uint32_t bits = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | uint32_t{in[2]};
    std::memcpy(out, kPairs[bits >> 12].data(), 2);
    std::memcpy(out + 2, kPairs[bits & 0xFFF].data(), 2);
    return out + 4;
}

// Two groups from the first six of eight readable bytes, with one load.
char* EncodeTwoGroups(char* out, const uint8_t* in) {
    uint64_t word = 0;
    std::memcpy(&word, in, 8);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    const auto first = static_cast<uint32_t>(word >> 40);
    const auto second = static_cast<uint32_t>(word >> 16) & 0xFFFFFFu;
    std::memcpy(out, kPairs[first >> 12].data(), 2);
    std::memcpy(out + 2, kPairs[first & 0xFFF].data(), 2);
    std::memcpy(out + 4, kPairs[second >> 12].data(), 2);
    std::memcpy(out + 6, kPairs[second & 0xFFF].data(), 2);
    return out + 8;
}

// Whole groups of [in, in + n) and then, when `last`, the padded rest; returns the end of the text.
char* EncodeRun(char* out, const uint8_t* in, size_t n, bool last) {
    for (; n >= 8; n -= 6, in += 6) out = EncodeTwoGroups(out, in);
    for (; n >= 3; n -= 3, in += 3) out = EncodeGroup(out, in);
    if (!last || n == 0) return out;
    const uint32_t bits = (uint32_t{in[0]} << 16) | (n == 2 ? uint32_t{in[1]} << 8 : 0);
    out[0] = kAlphabet[bits >> 18];
    out[1] = kAlphabet[(bits >> 12) & 63];
    out[2] = n == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
    out[3] = '=';
    return out + 4;
}

std::string EncodePieces(std::span<const std::vector<uint8_t>> pieces) {
    size_t total = 0;
    for (const auto& piece : pieces) total += piece.size();
    std::string text((total + 2) / 3 * 4, '\0');
    // Each piece straight from its own bytes; a group that spans pieces is gathered in `carry` first.
    uint8_t carry[3];
    size_t carried = 0;
    char* out = text.data();
    for (const auto& piece : pieces) {
        const uint8_t* in = piece.data();
        size_t n = piece.size();
        while (carried > 0 && carried < 3 && n > 0) {
            carry[carried++] = *in++;
            --n;
        }
        if (carried == 3) {
            out = EncodeGroup(out, carry);
            carried = 0;
        }
        if (n == 0) continue;
        out = EncodeRun(out, in, n, false);
        for (size_t rest = n % 3, i = n - rest; i < n; ++i) carry[carried++] = in[i];
    }
    EncodeRun(out, carry, carried, true);
    return text;
}

// Six bits per character of the standard alphabet; kForeign for every other character.
constexpr uint16_t kForeign = 0x100;
constexpr std::array<uint16_t, 256> kDecode = [] {
    std::array<uint16_t, 256> table{};
    table.fill(kForeign);
    for (uint16_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EncodeRun(text.data(), bytes.data(), bytes.size(), true);
    return text;
}

std::string Base64::Encode(std::span<const std::vector<uint8_t>> pieces) {
    return EncodePieces(pieces);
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
