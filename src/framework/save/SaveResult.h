#pragma once

#include <string>
#include <utility>
#include <variant>

// Why a save read or write failed.
struct SaveError {
    std::string what;
};

// A value or the error that stopped it, never both.
template <class T>
class SaveResult {
public:
    SaveResult(T value) : state_(std::move(value)) {}
    SaveResult(SaveError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        const auto* e = std::get_if<SaveError>(&state_);
        return e ? e->what : none;
    }

private:
    std::variant<T, SaveError> state_;
};
