#pragma once

#include <utility>

namespace engine {

// Engine state made on first use and never destroyed. Objects still alive when the process ends, and the
// statics of other code that hold them, reach it from their destructors whatever order statics go in; the
// memory goes with the process.
template <class T>
class Lasting {
public:
    template <class... Args>
    explicit Lasting(Args&&... args) : value_(std::forward<Args>(args)...) {}
    ~Lasting() {}
    Lasting(const Lasting&) = delete;
    Lasting& operator=(const Lasting&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    union {
        T value_;
    };
};

}  // namespace engine
