/*
 * Checks every index before touching the argument array. An index inside the array reaches the
 * element; any other is logged with the array's size, or as a null array, and the call goes on
 * without throwing.
 */
#include "framework/Args.h"

#include <string>

#include "engine/Log.h"

const Arg& Args::operator[](size_t index) const {
    if (items_ && index < items_->size()) return (*items_)[index];
    // Static because a reference to it is returned and must outlive the call.
    static const Arg none;
    engine::Log::Error(
        std::string("Args: no element ") + std::to_string(index) + " in " +
        (items_ ? "an array of " + std::to_string(items_->size()) : std::string("a null array")));
    return none;
}

void Args::Set(size_t index, Arg value) {
    if (items_ && index < items_->size()) {
        (*items_)[index] = std::move(value);
        return;
    }
    engine::Log::Error(
        std::string("Args: cannot set element ") + std::to_string(index) + " in " +
        (items_ ? "an array of " + std::to_string(items_->size()) : std::string("a null array")));
}
