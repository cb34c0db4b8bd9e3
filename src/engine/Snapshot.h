#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A copy of a short list, taken before calls that may change the list (handlers adding or removing
// components or listeners). Up to N elements stay off the heap, so the common case allocates nothing.
template <class T, size_t N = 8>
class Snapshot {
public:
    template <class Range, class Convert>
    Snapshot(const Range& range, Convert convert) {
        if (range.size() > N) large_.reserve(range.size());
        for (const auto& element : range) {
            if (range.size() > N)
                large_.push_back(convert(element));
            else
                small_[size_] = convert(element);
            ++size_;
        }
    }

    size_t size() const { return size_; }
    const T& operator[](size_t i) const { return large_.empty() ? small_[i] : large_[i]; }

private:
    std::array<T, N> small_{};
    std::vector<T> large_;
    size_t size_ = 0;
};

}  // namespace engine
