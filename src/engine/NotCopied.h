#pragma once

namespace engine {

// A member that a copy of its owner starts without: the copy holds a fresh value. For what belongs to one
// instance only (listeners added by code, references into the original's own tree, caches), so that a
// component can clone through its copy constructor.
template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine
