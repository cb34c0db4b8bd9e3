#pragma once

#include <string>

// Four integer extents in the order back, left, front, right (a field's edge widths). GridBox::zero() also
// marks a box that was not read yet.
struct GridBox {
    int back = 0;
    int left = 0;
    int front = 0;
    int right = 0;

    constexpr GridBox() = default;
    constexpr GridBox(int back, int left, int front, int right)
        : back(back), left(left), front(front), right(right) {}
    static constexpr GridBox zero() { return {}; }

    // Indices 0 to 3 in field order; any other is a programming error (std::out_of_range).
    int operator[](int index) const;
    int& operator[](int index);

    constexpr bool operator==(const GridBox&) const = default;

    int GetHashCode() const;
    std::string ToString() const;
};
