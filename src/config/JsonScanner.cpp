/*
 * Walks a JSON text once from front to back and calls the handler for each value, key and bracket
 * as it is met. Run is a loop, not a recursion: it reads one value, then decides from the
 * innermost entry of `open_` whether a comma, a closing bracket or the end of the text may follow.
 * The helpers share the cursor `p_`, which they leave just past what they read, or near the fault
 * when they fail. A false result, whether from a grammar error or from the handler, passes
 * straight up and ends the scan.
 */
#include "config/JsonScanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

using Handler = JsonScanner::Handler;

// Bytes a string may hold as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // 0x7F counts as plain too; bytes from 0x80 up do not, so that they go through Utf8Sequence.
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> space{};
    for (const char c : {' ', '\n', '\r', '\t'}) space[static_cast<unsigned char>(c)] = true;
    return space;
}();

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;
// Eight blanks as one word; as all the bytes are equal, the byte order of the machine does not
// matter.
constexpr uint64_t kBlanks = kOnes * ' ';

// Goes through memcpy because `p` may have any alignment. The caller makes sure that eight bytes
// are left.
uint64_t Load8(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    return word;
}

// Whether all eight bytes are plain string bytes: none below 0x20, at or above 0x80, a quote or a backslash.
bool PlainWord(uint64_t w) {
    // Taking 1 from a zero byte borrows and sets its high bit, while `~x` masks out bytes that had
    // it set already. XOR with a repeated character turns a match into zero: for a quote, 0x22 ^
    // 0x22 = 0x00.
    const auto hasZero = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    // The same with 0x20: 0x1F - 0x20 wraps to 0xFF and is flagged, 0x20 - 0x20 is 0x00 and is
    // not. A borrow may also flag the byte next to a flagged one, which changes nothing as only
    // the whole word is judged.
    const uint64_t below = (w - kOnes * 0x20) & ~w & kHighs;
    return ((w & kHighs) | below | hasZero(w ^ (kOnes * '"')) | hasZero(w ^ (kOnes * '\\'))) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code point up to 0x10FFFF that is no surrogate, as Escape makes sure. Example: 0xE9
// takes two bytes, 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The state of one scan. It borrows the text and the handler; the text need not end with a NUL, so
// the cursor is checked against `end_` before it is read.
class Reader {
public:
    Reader(std::string_view text, Handler& handler)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

    bool Run() {
        if (!SkipByteOrderMark()) return false;
        // True while a value must come next: at the start, after a colon, after a comma or at the
        // first element of a list. It turns false once a bracket has closed, since the container
        // itself is then the value that has ended.
        bool needValue = true;
        for (;;) {
            if (needValue) {
                SkipSpace();
                if (p_ == end_) return Fail("the text ends where a value should be");
                if (*p_ == '{') {
                    ++p_;
                    if (!handler_.StartObject()) return false;
                    SkipSpace();
                    // An empty object is closed right here and never enters `open_`. When the text
                    // ends instead, KeyAndColon reports it.
                    if (p_ == end_ || *p_ != '}') {
                        open_.push_back(true);
                        if (!KeyAndColon()) return false;
                        continue;
                    }
                    ++p_;
                    if (!handler_.EndObject()) return false;
                } else if (*p_ == '[') {
                    ++p_;
                    if (!handler_.StartArray()) return false;
                    SkipSpace();
                    if (p_ == end_ || *p_ != ']') {
                        // Nothing is consumed, so the next turn reads the first element. In `[1,]`
                        // the turn after the comma fails, as `]` starts no value.
                        open_.push_back(false);
                        continue;
                    }
                    ++p_;
                    if (!handler_.EndArray()) return false;
                } else if (!Scalar()) {
                    return false;
                }
            }
            // A value has ended: what follows it.
            SkipSpace();
            // A NUL byte ends the text, as it does for the JSON library: files read as they did before.
            if (open_.empty()) return p_ == end_ || *p_ == '\0' || Fail("something follows the value");
            if (p_ == end_) return Fail("the text ends inside an object or a list");
            const bool object = open_.back();
            if (*p_ == ',') {
                ++p_;
                if (object && !KeyAndColon()) return false;
                needValue = true;
                continue;
            }
            if (*p_ != (object ? '}' : ']')) return Fail("a comma or a closing bracket is missing");
            ++p_;
            open_.pop_back();
            if (!(object ? handler_.EndObject() : handler_.EndArray())) return false;
            needValue = false;
        }
    }

private:
    // Reports the cursor's offset and returns false, so that callers can return its result
    // directly. A stop asked for by the handler does not pass here and so brings no Error event.
    bool Fail(const char* what) {
        handler_.Error(static_cast<std::size_t>(p_ - begin_), what);
        return false;
    }

    // The mark is optional, but a text that starts with 0xEF must have all of EF BB BF, as no JSON
    // value starts with that byte.
    bool SkipByteOrderMark() {
        if (p_ == end_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[1]) == 0xBB &&
            static_cast<unsigned char>(p_[2]) == 0xBF) {
            p_ += 3;
            return true;
        }
        return Fail("a broken byte order mark");
    }

    void SkipSpace() {
        // Indented texts are a third white space, mostly runs of blanks: those go eight at a time.
        while (p_ != end_ && kSpace[static_cast<unsigned char>(*p_)]) {
            // Blanks are tried in eights only after a first white space byte, so a compact text
            // pays a single table look-up per call.
            ++p_;
            while (end_ - p_ >= 8 && Load8(p_) == kBlanks) p_ += 8;
        }
    }

    // Serves the first key after `{` and those after a comma, so a trailing comma as in `{"a":1,}`
    // fails on the missing quote.
    bool KeyAndColon() {
        SkipSpace();
        if (p_ == end_ || *p_ != '"') return Fail("a key should be here");
        std::string_view key;
        // The key is handed over before anything else is read: it may lie in `scratch_`, which the
        // next string with escapes overwrites.
        if (!ReadString(key) || !handler_.Key(key)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return Fail("a colon should follow the key");
        ++p_;
        return true;
    }

    bool Scalar() {
        switch (*p_) {
            case '"': {
                std::string_view value;
                return ReadString(value) && handler_.String(value);
            }
            case 't':
                return Literal("true") && handler_.Bool(true);
            case 'f':
                return Literal("false") && handler_.Bool(false);
            case 'n':
                return Literal("null") && handler_.Null();
            default:
                if (*p_ == '-' || IsDigit(*p_)) return Number();
                return Fail("no value starts with this character");
        }
    }

    // The length is compared first so that a cut-off `tru` is not read past the end. What follows
    // the word is left to Run: `truex` passes here and fails at the `x`.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return Fail("not a literal");
        p_ += word.size();
        return true;
    }

    bool Digits() {
        if (p_ == end_ || !IsDigit(*p_)) return Fail("a digit should be here");
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        return true;
    }

    bool Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        // A leading zero stands alone: in `012` the number ends after the 0, and Run then fails on
        // the 1.
        if (p_ != end_ && *p_ == '0')
            ++p_;
        else if (!Digits())
            return false;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (!Digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
        }
        if (integer) {
            // Too large for 64 bits: read as a double, as the JSON library does.
            if (negative) {
                // Signed and unsigned are parsed apart so that 18446744073709551615 still fits the
                // unsigned type; one more falls through to the double below. `-0` comes out as the
                // integer 0.
                int64_t value = 0;
                if (std::from_chars(start, p_, value).ec == std::errc()) return handler_.Int(value);
            } else {
                uint64_t value = 0;
                if (std::from_chars(start, p_, value).ec == std::errc()) return handler_.UInt(value);
            }
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec == std::errc::result_out_of_range) {
            // Underflow reads as the nearest denormal or zero, overflow as infinity.
            const std::string copy(start, p_);
            // strtod needs a closing NUL, which the text does not have right after the number,
            // hence the copy.
            value = std::strtod(copy.c_str(), nullptr);
        } else if (result.ec != std::errc()) {
            return Fail("not a number");
        }
        if (!std::isfinite(value)) {
            // Back to the first character, so that the offset points at the number and not behind
            // it; `1e400` ends up here.
            p_ = start;
            return Fail("a number too large for a double");
        }
        return handler_.Float(value);
    }

    // At the opening quote; `out` is the text in place when it has no escapes, else the scratch copy.
    bool ReadString(std::string_view& out) {
        ++p_;
        const char* start = p_;
        // Turns true at the first escape; from then on `scratch_` must receive every piece. In
        // `ab\ncd`, `ab` is assigned, Escape adds the line feed and `cd` is appended as the next
        // run.
        bool copied = false;
        for (;;) {
            const char* run = p_;
            while (end_ - p_ >= 8 && PlainWord(Load8(p_))) p_ += 8;
            while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
            if (copied) scratch_.append(run, p_);
            if (p_ == end_) return Fail("a string is not closed");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = copied ? std::string_view(scratch_) : std::string_view(start, p_ - start);
                ++p_;
                return true;
            }
            if (c < 0x20) return Fail("a control character in a string");
            if (c >= 0x80) {
                const char* sequence = p_;
                if (!Utf8Sequence()) return false;
                if (copied) scratch_.append(sequence, p_);
                continue;
            }
            if (!copied) {
                // This must assign, not append: `scratch_` may still hold the previous string that
                // had escapes.
                scratch_.assign(start, p_);
                copied = true;
            }
            if (!Escape()) return false;
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong form, no surrogate, nothing past
    // U+10FFFF).
    bool Utf8Sequence() {
        const auto lead = static_cast<unsigned char>(*p_);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            // Only the second byte has a narrowed range; the loop widens it again for the rest. E0
            // 80 80 would be an overlong zero and ED A0 80 the surrogate U+D800, so both are
            // refused.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return Fail("not UTF-8");
        }
        ++p_;
        for (int i = 0; i < more; ++i, ++p_) {
            if (p_ == end_) return Fail("not UTF-8");
            const auto c = static_cast<unsigned char>(*p_);
            if (c < low || c > high) return Fail("not UTF-8");
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    bool Hex4(uint32_t& code) {
        if (end_ - p_ < 4) return Fail("an escape needs four hexadecimal digits");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(p_[i]);
            if (digit < 0) return Fail("an escape needs four hexadecimal digits");
            code = code << 4 | static_cast<uint32_t>(digit);
        }
        // The cursor moves only once all four digits are good, so an error points at the first of
        // them.
        p_ += 4;
        return true;
    }

    // At the backslash.
    bool Escape() {
        ++p_;
        if (p_ == end_) return Fail("a string is not closed");
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                scratch_ += c;
                return true;
            case 'b':
                scratch_ += '\b';
                return true;
            case 'f':
                scratch_ += '\f';
                return true;
            case 'n':
                scratch_ += '\n';
                return true;
            case 'r':
                scratch_ += '\r';
                return true;
            case 't':
                scratch_ += '\t';
                return true;
            case 'u':
                break;
            default:
                --p_;
                return Fail("not an escape");
        }
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate without a high one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("a high surrogate alone");
            p_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate alone");
            // Each half gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(scratch_, code);
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    Handler& handler_;
    // Decoded text of the latest string with escapes; the views given to the handler may point
    // here.
    std::string scratch_;
    std::vector<bool> open_;  // true for an object
};

}  // namespace

// Each call has a Reader of its own, so one scan leaves nothing behind for the next.
bool JsonScanner::Scan(std::string_view text, Handler& handler) {
    return Reader(text, handler).Run();
}
