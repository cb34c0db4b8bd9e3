#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace proto {
class Int2Proto;
}

// A cell of the tile grid: x is the column, y the row (the world's z axis).
struct Int2 {
    int x = 0;
    int y = 0;

    constexpr Int2() = default;
    constexpr Int2(int x, int y) : x(x), y(y) {}
    static constexpr Int2 zero() { return {}; }

    // Index 0 is x and 1 is y; any other index is a programming error (std::out_of_range).
    int operator[](int index) const;
    int& operator[](int index);

    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr Int2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Int2&) const = default;

    int GetHashCode() const { return x ^ static_cast<int>(static_cast<unsigned>(y) << 2); }
    std::string ToString() const;

    proto::Int2Proto ToProto() const;
    // (0, 0) for no record.
    static Int2 ConvertProto(const proto::Int2Proto* record);
    static Int2 ConvertProto(const proto::Int2Proto& record) { return ConvertProto(&record); }
};

template <>
struct std::hash<Int2> {
    size_t operator()(const Int2& v) const noexcept {
        return static_cast<size_t>(static_cast<unsigned>(v.GetHashCode()));
    }
};
