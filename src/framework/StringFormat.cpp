/*
 * Turns numbers into text and fills placeholders made of an index, an optional width and an
 * optional spec. FormatPieces copies literal text and hands each piece with its spec to ApplySpec,
 * which tries Picture first and then the letter formats. Picture and the letters F, N and P build
 * on Fixed, while ToText takes the shortest digits from ShortestText. An unreadable placeholder
 * stays as written, and an unreadable spec gives the piece's plain text.
 */
#include "framework/StringFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Shortest round-trip digits, written fixed for exponents from -4 to 14 and as d.dddE+XX outside them.
template <typename F>
std::string ShortestText(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::scientific);
    std::string sci(buffer, result.ptr);
    const size_t e = sci.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so "e+03" is read from its third character and
    // "e-05" from its second.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    const bool negative = sci[0] == '-';
    // The digits without sign or point: 1234.5 arrives as "1.2345e+03" and leaves "12345" with
    // exponent 3.
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
        if (sci[i] >= '0' && sci[i] <= '9') digits += sci[i];
    }
    std::string out;
    if (negative) out += '-';
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // 0.00012 has digits "12" and exponent -4, so three zeros go after the point.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // 1500 has digits "15" and exponent 3, so two zeros fill it up to four integer digits.
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
    return out;
}

// Locale-free: a decimal point whatever the process's locale says.
std::string Fixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    // The largest double has 309 integer digits; precisions stop at 99.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), v, std::chars_format::fixed, decimals);
    std::string s(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // -0.001 at two decimals comes out as "-0.00"; with no digit other than zero left, the sign
    // goes.
    if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
        if (!s.empty() && s[0] == '-') s.erase(0, 1);  // no "-0.00"
    }
    return s;
}

// Expects the output of Fixed. A comma goes before a digit when the digits from it to the end of
// the integer part are a multiple of three, so 1234567.89 gets them at i = 1 and i = 4:
// "1,234,567.89".
std::string Grouped(const std::string& fixed) {
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const size_t start = negative ? 1 : 0;
    size_t end = fixed.find('.');
    if (end == std::string::npos) end = fixed.size();
    std::string integer = fixed.substr(start, end - start);
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return (negative ? "-" : "") + grouped + fixed.substr(end);
}

// Empty text succeeds and leaves the caller's value alone, which is how ApplySpec knows that no
// precision was given. Trailing characters or a value over 99 fail.
bool ParsePrecision(std::string_view text, int& precision) {
    if (text.empty()) return true;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value > 99) return false;
    precision = value;
    return true;
}

// Picture formats such as "0.00", "#.##", "00" and "#,##0".
bool Picture(const StringFormat::Piece& piece, std::string_view spec, std::string& out) {
    // Any other character, such as the F of "F2", leaves the spec to the letter formats.
    if (spec.find_first_not_of("0#.,") != std::string_view::npos) return false;
    const size_t dot = spec.find('.');
    const std::string_view integer = spec.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : spec.substr(dot + 1);
    int required = 0;
    int optional = 0;
    for (char c : fraction) {
        if (c == '0') ++required;
        if (c == '#') ++optional;
    }
    int minInteger = 0;
    for (char c : integer) {
        if (c == '0') ++minInteger;
    }
    // Formatted with all the places first, then up to `optional` trailing zeros are cut: "0.0#"
    // turns 1.5 into "1.50" and then "1.5", and 2 into "2.00" and then "2.0".
    std::string text = Fixed(piece.number, required + optional);
    if (optional > 0) {
        size_t keep = text.size();
        int dropped = 0;
        while (dropped < optional && keep > 0 && text[keep - 1] == '0') {
            --keep;
            ++dropped;
        }
        text.erase(keep);
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // The sign is set aside so that padding counts digits only: -5 with "00" gives "-05".
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t intEnd = text.find('.');
    if (intEnd == std::string::npos) intEnd = text.size();
    // 0.5 with "#.##" becomes ".5", and 0 becomes an empty string.
    if (text.compare(0, intEnd, "0") == 0 && minInteger == 0) {
        text.erase(0, 1);  // "#.##" drops the lone zero
        intEnd = 0;
    }
    // Padded before grouping, so 12 with "0,000" goes from "0012" to "0,012".
    if (static_cast<int>(intEnd) < minInteger) text.insert(0, static_cast<size_t>(minInteger) - intEnd, '0');
    if (integer.find(',') != std::string_view::npos) text = Grouped(text);
    out = (negative ? "-" : "") + text;
    return true;
}

}  // namespace

// Kept as a float: widened to double, 0.1f would print as 0.10000000149011612 instead of 0.1.
std::string StringFormat::ToText(float v) {
    return ShortestText(v);
}
std::string StringFormat::ToText(double v) {
    return ShortestText(v);
}

// Text pieces ignore the spec. For numbers a negative precision selects the letter's default, and
// an unknown letter or unreadable precision returns the plain text.
std::string StringFormat::ApplySpec(const Piece& piece, std::string_view spec) {
    if (spec.empty() || !piece.numeric) return piece.text;
    const char letter = spec[0];
    int precision = -1;
    if (std::string out; Picture(piece, spec, out)) return out;
    if (!ParsePrecision(spec.substr(1), precision)) return piece.text;
    switch (letter) {
        case 'F':
        case 'f':
            return Fixed(piece.number, precision < 0 ? 2 : precision);
        case 'N':
        case 'n':
            return Grouped(Fixed(piece.number, precision < 0 ? 2 : precision));
        case 'P':
        case 'p':
            return Fixed(piece.number * 100.0, precision < 0 ? 2 : precision) + " %";
        case 'D':
        case 'd': {
            if (!piece.integral) return piece.text;
            // Negating the lowest integer would overflow, so one is added before the sign change
            // and one after it: -5 becomes 4, then 5. The sign stays out of the width, so -42 with
            // D5 gives "-00042".
            std::string digits =
                std::to_string(piece.integer < 0 ? -(piece.integer + 1) + 1ULL
                                                 : static_cast<unsigned long long>(piece.integer));
            if (precision > 0 && static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            }
            return (piece.integer < 0 ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            if (!piece.integral) return piece.text;
            char buffer[32];
            // The cast keeps the two's complement bits, so -1 prints as sixteen f digits; 255 with
            // X4 gives "00FF".
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer),
                                              static_cast<unsigned long long>(piece.integer), 16);
            std::string hex(buffer, result.ptr);
            if (letter == 'X') {
                for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (precision > 0 && static_cast<int>(hex.size()) < precision) {
                hex.insert(0, static_cast<size_t>(precision) - hex.size(), '0');
            }
            return hex;
        }
        case 'E':
        case 'e': {
            if (!std::isfinite(piece.number)) return Fixed(piece.number, 0);
            char buffer[512];
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), piece.number,
                                              std::chars_format::scientific, precision < 0 ? 6 : precision);
            std::string s(buffer, result.ptr);
            // "e+05" becomes the three-digit "E+005".
            const size_t e = s.find('e');
            if (e == std::string::npos) return s;
            // Skips the e and its sign: 12345.678 with E2 goes from "1.23e+04" to "1.23E+004".
            std::string exponent = s.substr(e + 2);
            while (exponent.size() < 3) exponent.insert(0, 1, '0');
            return s.substr(0, e) + (letter == 'E' ? "E" : "e") + s[e + 1] + exponent;
        }
        case 'G':
        case 'g':
            return piece.text;
        default:
            return piece.text;
    }
}

std::string StringFormat::FormatPieces(std::string_view format, const std::vector<Piece>& pieces) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out += c;
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view body = format.substr(i + 1, close - i - 1);
        // Split at the colon before looking for the comma, so the comma in {0:#,##0} belongs to
        // the spec and is not read as a width.
        const size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        size_t index = 0;
        int width = 0;
        auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars must use up the whole text, so an empty index, a sign or a space makes the
        // placeholder invalid, as does an index past the last piece.
        bool valid = ec == std::errc() && ptr == indexText.data() + indexText.size() && index < pieces.size();
        if (valid && comma != std::string_view::npos) {
            std::string_view widthText = head.substr(comma + 1);
            while (!widthText.empty() && widthText.front() == ' ') widthText.remove_prefix(1);
            auto [wptr, wec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
            valid = wec == std::errc() && wptr == widthText.data() + widthText.size() && width > -1000 &&
                    width < 1000;
        }
        if (!valid) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string text = ApplySpec(pieces[index], spec);
        // A positive width pads on the left and a negative one on the right: 3.14159 gets three
        // spaces before "3.1" for {0,6:F1} and three after it for {0,-6:F1}. Longer text is not
        // cut.
        const size_t pad = static_cast<size_t>(width < 0 ? -width : width);
        if (text.size() < pad) {
            if (width > 0)
                text.insert(0, pad - text.size(), ' ');
            else
                text.append(pad - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}
