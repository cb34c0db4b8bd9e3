#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/Arg.h"

// An event's argument array. Null and empty are different: `nullptr` is the null array, `{}` the empty one.
// Reading past the end logs an error and gives a null value.
class Args {
public:
    Args() : items_(std::in_place) {}
    Args(std::nullptr_t) {}
    Args(std::initializer_list<Arg> items) : items_(std::in_place, items) {}
    explicit Args(std::vector<Arg> items) : items_(std::move(items)) {}

    bool IsNull() const { return !items_.has_value(); }
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Arg& operator[](size_t index) const;
    const Arg& at(size_t index) const { return (*this)[index]; }
    // Null for the null array.
    const std::vector<Arg>* items() const { return items_ ? &*items_ : nullptr; }
    // Replaces an element in place (an array reused each frame allocates nothing); past the end it logs an
    // error and changes nothing.
    void Set(size_t index, Arg value);

    bool operator==(const Args& other) const = default;

private:
    std::optional<std::vector<Arg>> items_;
};
