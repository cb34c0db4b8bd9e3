/*
 * Gives a four-extent box indexed access, a hash and a text form.
 */
#include "framework/GridBox.h"

#include <stdexcept>

#include "framework/StringFormat.h"

int GridBox::operator[](int index) const {
    // Shares the switch below; the cast only serves a read, as the value is returned by copy.
    return const_cast<GridBox&>(*this)[index];
}

int& GridBox::operator[](int index) {
    switch (index) {
        case 0:
            return back;
        case 1:
            return left;
        case 2:
            return front;
        case 3:
            return right;
        default:
            throw std::out_of_range("Invalid Border index!");
    }
}

int GridBox::GetHashCode() const {
    // Shifting as unsigned keeps negative extents well defined. The box (1, 2, 3, 4) hashes to 1 ^
    // 8 ^ 48 ^ 1024 = 1081.
    auto shifted = [](int v, int bits) { return static_cast<int>(static_cast<unsigned>(v) << bits); };
    return back ^ shifted(left, 2) ^ shifted(front, 4) ^ shifted(right, 8);
}

std::string GridBox::ToString() const {
    return StringFormat::Format("[back:{0}, left:{1}, front:{2}, right:{3}]", back, left, front, right);
}
