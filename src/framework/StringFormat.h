#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Text of values as the game shows them (True/False, shortest round-trip numbers) and composite formats
// with "{0}", "{1,5}", "{0:F2}" placeholders. Formats may come from data, so a bad placeholder is kept
// as written instead of failing.
class StringFormat {
public:
    static std::string ToText(bool v) { return v ? "True" : "False"; }
    static std::string ToText(char v) { return std::string(1, v); }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) static std::string ToText(I v) {
        return std::to_string(v);
    }
    template <typename E>
    requires std::is_enum_v<E>
    static std::string ToText(E v) { return ToText(static_cast<std::underlying_type_t<E>>(v)); }
    static std::string ToText(float v);
    static std::string ToText(double v);
    static std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
    static std::string ToText(std::string_view v) { return std::string(v); }
    static std::string ToText(const std::string& v) { return v; }
    // Anything with its own ToString().
    template <typename T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    static std::string ToText(const T& v) { return v.ToString(); }

    // A number as written by a numeric format specifier: F/N (fixed, N with group separators), D (zero
    // padded integer), E (exponent), P (percent), X (hex of an integer); "" for the default text.
    struct Piece {
        std::string text;
        bool numeric = false;
        double number = 0.0;
        bool integral = false;
        int64_t integer = 0;
    };

    template <typename... Ts>
    static std::string Format(std::string_view format, const Ts&... args) {
        const std::vector<Piece> pieces{MakePiece(args)...};
        return FormatPieces(format, pieces);
    }
    static std::string FormatPieces(std::string_view format, const std::vector<Piece>& pieces);

private:
    template <typename T>
    static Piece MakePiece(const T& v) {
        Piece p;
        p.text = ToText(v);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            p.numeric = true;
            p.number = static_cast<double>(v);
            if constexpr (std::is_integral_v<T>) {
                p.integral = true;
                p.integer = static_cast<int64_t>(v);
            }
        }
        return p;
    }
    static std::string ApplySpec(const Piece& piece, std::string_view spec);
};
