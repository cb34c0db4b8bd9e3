/*
 * Walks the text once, skipping blocks of plain ASCII and checking other characters by their lead
 * byte. The lead byte fixes the length and the range of the second byte, which is where the
 * forbidden forms show.
 */
#include "framework/save/Utf8.h"

#include <cstdint>
#include <cstring>

bool Utf8::IsValid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    while (p < end) {
        // Runs of ASCII go 32 bytes at a time.
        if (end - p >= 32) {
            uint64_t words[4];
            std::memcpy(words, p, sizeof words);
            // A byte outside ASCII has its top bit set, and OR keeps that bit from whichever word
            // has it. The mask is the same for each byte, so byte order does not matter.
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                p += 32;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // These bounds apply to the second byte only. E0 80 80 fails because 80 is below A0, while
        // E0 A0 80 (U+0800) passes.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms; 80 to BF are
        // continuation bytes and cannot lead.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        // Must come before the reads below, which would otherwise run past the end of a cut-off
        // sequence.
        if (end - p < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += length;
    }
    return true;
}
