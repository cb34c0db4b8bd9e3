#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A first-in first-out store on one growing buffer: once it has grown to its working size, taking from the
// front and adding at the back never allocate (std::deque frees and allocates blocks as it moves).
template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    T& front() { return buf_[head_]; }
    const T& front() const { return buf_[head_]; }
    // Entry i counted from the front.
    const T& operator[](size_t i) const { return buf_[(head_ + i) % buf_.size()]; }

    void push_back(T value) {
        if (count_ == buf_.size()) Grow();
        buf_[(head_ + count_) % buf_.size()] = std::move(value);
        ++count_;
    }

    T pop_front() {
        T value = std::move(buf_[head_]);
        buf_[head_] = T{};
        head_ = (head_ + 1) % buf_.size();
        --count_;
        if (count_ == 0) head_ = 0;
        return value;
    }

    // Empties the queue and keeps the buffer.
    void clear() {
        while (!empty()) pop_front();
    }

private:
    void Grow() {
        std::vector<T> bigger(buf_.empty() ? 8 : buf_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(buf_[(head_ + i) % buf_.size()]);
        buf_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> buf_;
    size_t head_ = 0;
    size_t count_ = 0;
};
