/*
 * Measures and wraps text without a font: Glyphs() decodes the string once into pieces with fixed
 * advances, and the visible text, the wrapped lines and both preferred sizes are worked out from
 * that list. The list is rebuilt on each call and nothing is cached, so a setter only has to mark
 * the layout dirty. Preferred height reads the rect's current width, so the width must be settled
 * before the height is asked for.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr std::array<std::string_view, 6> kTags = {"b", "i", "color", "size", "material", "quad"};

// The length of a markup tag starting at `pos` (0 when the '<' there opens none).
size_t TagLength(std::string_view s, size_t pos, bool& isQuad) {
    if (pos >= s.size() || s[pos] != '<') return 0;
    const size_t close = s.find('>', pos);
    if (close == std::string_view::npos) return 0;
    // With the slash removed, opening and closing tags share one name check: "</color>" and
    // "<color=red>" both give "color", since the name ends at the first '=', space, '/' or '>'.
    std::string_view inner = s.substr(pos + 1, close - pos - 1);
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const size_t nameEnd = inner.find_first_of("= />");
    const std::string_view name = inner.substr(0, nameEnd);
    // An unknown name makes the '<' ordinary text, so "<3>" is drawn as three glyphs.
    if (std::find(kTags.begin(), kTags.end(), name) == kTags.end()) return 0;
    // The slash is already gone from `inner`, so the source is looked at again: "<quad>" is a
    // picture, "</quad>" takes no room.
    isQuad = name == "quad" && s[pos + 1] != '/';
    return close - pos + 1;
}

// Both ends of each range count as wide. The half-width forms from 0xFF61 on fall just outside, so
// they stay narrow.
bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}
}  // namespace

std::vector<Text::Glyph> Text::Glyphs() const {
    std::vector<Glyph> glyphs;
    const std::string_view s = text_;
    const float size = static_cast<float>(fontSize_);
    size_t pos = 0;
    while (pos < s.size()) {
        bool isQuad = false;
        if (supportRichText_) {
            if (const size_t tag = TagLength(s, pos, isQuad)) {
                // A picture has an advance but no bytes: it widens the measured line and adds
                // nothing to visibleText().
                if (isQuad) glyphs.push_back({std::string(), size * kWideAdvance});
                pos += tag;
                continue;
            }
        }
        // A broken byte counts as one narrow glyph.
        const std::optional<Utf8::Sequence> sequence = Utf8::Decode(s, pos);
        // 0xFFFD is outside the wide ranges, hence narrow, and the glyph keeps the raw byte, so
        // broken input comes out unchanged.
        const char32_t cp = sequence ? sequence->codePoint : 0xFFFD;
        const size_t len = sequence ? sequence->length : 1;
        const float advance = cp == '\n' ? 0.0f : size * (IsWide(cp) ? kWideAdvance : kNarrowAdvance);
        glyphs.push_back({std::string(s.substr(pos, len)), advance});
        pos += len;
    }
    return glyphs;
}

std::string Text::visibleText() const {
    std::string out;
    for (const Glyph& g : Glyphs()) out += g.bytes;
    return out;
}

std::vector<std::string> Text::WrapLines(float width) const {
    std::vector<std::string> lines;
    const std::vector<Glyph> glyphs = Glyphs();
    // Empty text, or text of non-picture tags alone, has no lines and so no height, while a single
    // "\n" gives two empty lines.
    if (glyphs.empty()) return lines;
    std::string line;
    float lineWidth = 0.0f;
    std::string word;
    float wordWidth = 0.0f;
    const bool wrap = width > 0.0f;
    auto flushLine = [&] {
        lines.push_back(line);
        line.clear();
        lineWidth = 0.0f;
    };
    auto placeWord = [&] {
        if (word.empty()) return;
        // Requiring something on the line keeps a word at the line's start from leaving an empty
        // line above it. At font size 14 and width 50, "hello " takes 42 and "world" 35; 77 does
        // not fit, so "world" starts the next line.
        if (wrap && lineWidth > 0.0f && lineWidth + wordWidth > width) flushLine();
        line += word;
        lineWidth += wordWidth;
        word.clear();
        wordWidth = 0.0f;
    };
    for (const Glyph& g : glyphs) {
        if (g.bytes == "\n") {
            placeWord();
            flushLine();
            continue;
        }
        if (g.bytes == " ") {
            placeWord();
            // A space that does not fit ends the line and is dropped, as wrapping text does.
            if (wrap && lineWidth + g.advance > width) {
                flushLine();
                continue;
            }
            line += g.bytes;
            lineWidth += g.advance;
            continue;
        }
        // Only the word's own width is tested here; a word that merely lacks room on the current
        // line is moved by placeWord. At font size 14 and width 20, "abcd" breaks into "ab" and
        // "cd", as a third glyph would reach 21. A single glyph wider than the line is still
        // placed, because the word is empty then.
        if (wrap && wordWidth + g.advance > width && !word.empty()) {
            // A word longer than a whole line breaks between glyphs.
            if (lineWidth > 0.0f) flushLine();
            line = word;
            lineWidth = wordWidth;
            word.clear();
            wordWidth = 0.0f;
            flushLine();
        }
        word += g.bytes;
        wordWidth += g.advance;
    }
    placeWord();
    // Pushed even when empty, so a trailing newline counts as a line of its own.
    lines.push_back(line);
    return lines;
}

float Text::preferredWidth() const {
    float widest = 0.0f;
    float current = 0.0f;
    for (const Glyph& g : Glyphs()) {
        if (g.bytes == "\n") {
            widest = std::max(widest, current);
            current = 0.0f;
            continue;
        }
        current += g.advance;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, current);
}

float Text::preferredHeight() const {
    float width = 0.0f;
    // A width left at 0 makes WrapLines split at newlines only. Three lines at font size 14 and
    // spacing 1 give 3 * 17.5 = 52.5.
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
        if (const RectTransform* rt = rectTransform()) width = rt->rect().width;
    return static_cast<float>(WrapLines(width).size()) * lineHeight();
}

}  // namespace engine::ui
