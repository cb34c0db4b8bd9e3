/*
 * Turns short config strings into numbers, vectors and lists. Lists are split into views, and each
 * number goes through the same steps: trim blanks, drop a plus, convert, and check that nothing is
 * left over. Bad input comes back as nullopt, except in material lists, where the bad entry is
 * logged and the others are kept.
 */
#include "config/ConfigTextFormat.h"

#include <charconv>
#include <cmath>
#include <string>

#include "framework/Debugger.h"

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading plus sign; a plus before a digit or a point is allowed here.
std::string_view DropPlus(std::string_view text) {
    // The second character is checked so that +-5 keeps its plus and is rejected, rather than
    // being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

}  // namespace

std::optional<int32_t> ConfigTextFormat::ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 12a is caught by the end check; a
    // value beyond int32_t sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ConfigTextFormat::ParseFloat(std::string_view text) {
    text = DropPlus(Trim(text));
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars reads inf and nan as floats, which isfinite turns away. Exponents are accepted:
    // 1e3 gives 1000.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The pieces are views into the text, so its characters must outlive them. a||b gives a, an empty
// piece and b.
std::vector<std::string_view> ConfigTextFormat::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<MaterialDD> ConfigTextFormat::ParseMaterials(std::string_view text, char pairSeparator,
                                                         std::string_view errorPrefix) {
    std::vector<MaterialDD> materials;
    for (const std::string_view piece : Split(text, '|')) {
        const auto parts = Split(piece, pairSeparator);
        // Parts after the second are ignored: with a colon as separator, 3:4:9 gives id 3 and
        // count 4.
        const auto id = parts.size() >= 2 ? ParseInt(parts[0]) : std::nullopt;
        const auto count = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
        if (!id || !count) {
            Debugger::LogError(std::string(errorPrefix) + std::string(piece));
            continue;
        }
        materials.emplace_back().Init(*id, *count);
    }
    return materials;
}

std::optional<glm::vec3> ConfigTextFormat::ParseVector3(std::string_view text) {
    const auto parts = Split(text, '|');
    if (parts.size() != 3) return std::nullopt;
    const auto x = ParseFloat(parts[0]);
    const auto y = ParseFloat(parts[1]);
    const auto z = ParseFloat(parts[2]);
    if (!x || !y || !z) return std::nullopt;
    return glm::vec3(*x, *y, *z);
}

std::optional<std::vector<int32_t>> ConfigTextFormat::ParseInts(std::string_view text, std::size_t count) {
    auto values = ParseIntList(text);
    if (!values || values->size() != count) return std::nullopt;
    return values;
}

std::optional<std::vector<int32_t>> ConfigTextFormat::ParseIntList(std::string_view text) {
    std::vector<int32_t> values;
    // Split gives an empty text one empty piece, so the result is nullopt and not an empty list;
    // 1||2 fails in the same way.
    for (const std::string_view part : Split(text, '|')) {
        const auto value = ParseInt(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}
