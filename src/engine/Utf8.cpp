#include "engine/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {

std::optional<Utf8::Sequence> Utf8::Decode(std::string_view text, size_t pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return Sequence{lead, 1};
    // The smallest code point each length may carry; anything below it is an overlong form.
    const size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() - pos < length) return std::nullopt;
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next >> 6) != 0x2) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return Sequence{cp, length};
}

bool Utf8::IsValid(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of ASCII (most of a save document) go 32 bytes at a time.
        if (text.size() - pos >= 32) {
            uint64_t words[4];
            std::memcpy(words, text.data() + pos, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0) {
                pos += 32;
                continue;
            }
        }
        const std::optional<Sequence> next = Decode(text, pos);
        if (!next) return false;
        pos += next->length;
    }
    return true;
}

}  // namespace engine
