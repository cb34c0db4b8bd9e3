#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

// One value of an event argument array or a timer's or state's data object: null, a bool, a number, a text,
// or any other object (a shared record, a handle, a small struct). Getters are checked: a number reads as a
// wider number (an int as a 64-bit id), and reading the wrong type logs an error and gives the default.
class Arg {
public:
    enum class Kind { Null, Bool, Int, UInt, Long, Float, Double, String, Object };

    Arg() = default;
    Arg(std::nullptr_t) {}
    Arg(bool v) : value_(v) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Arg(I v) : value_(FromIntegral(v)) {}
    template <typename E>
    requires std::is_enum_v<E> Arg(E v) : Arg(static_cast<std::underlying_type_t<E>>(v)) {}
    Arg(float v) : value_(v) {}
    Arg(double v) : value_(v) {}
    Arg(const char* v) : value_(v ? std::string(v) : std::string()) {}
    Arg(std::string v) : value_(std::move(v)) {}
    Arg(std::string_view v) : value_(std::string(v)) {}
    // A shared record; a null pointer is the null value.
    template <typename T>
    Arg(std::shared_ptr<T> object) {
        if (object) value_ = Boxed{std::move(object)};
    }
    // Any other copyable value, read back with As<T>() as exactly that type.
    template <typename T>
    static Arg Object(T value) {
        Arg a;
        a.value_ = Boxed{std::move(value)};
        return a;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    // The stored object's type; void for every kind but Object.
    std::type_index objectType() const;

    bool GetBool() const;
    int32_t GetInt() const;
    uint32_t GetUInt() const;
    int64_t GetLong() const;
    float GetFloat() const;
    double GetDouble() const;
    // Null reads as "" without complaint, as a null text would.
    std::string GetString() const;
    template <typename E>
    requires std::is_enum_v<E> E GetEnum()
    const { return static_cast<E>(GetLong()); }
    // The shared record of type T, or null (logged unless the value is null).
    template <typename T>
    std::shared_ptr<T> GetObject() const {
        if (IsNull()) return nullptr;
        if (const auto* p = Find<std::shared_ptr<T>>()) return *p;
        if (const auto* p = Find<std::shared_ptr<std::remove_const_t<T>>>()) return *p;
        WrongType("object");
        return nullptr;
    }
    // A value stored with Object<T>, or nullptr (logged unless the value is null).
    template <typename T>
    const T* As() const {
        if (IsNull()) return nullptr;
        if (const auto* p = Find<T>()) return p;
        WrongType("object");
        return nullptr;
    }
    template <typename T>
    bool Is() const {
        return Find<T>() != nullptr;
    }

    // The value as its text, for logs.
    std::string ToString() const;

    bool operator==(const Arg& other) const;

private:
    struct Boxed {
        std::any value;
        bool operator==(const Boxed&) const { return false; }  // objects have no value equality
    };
    using Value =
        std::variant<std::monostate, bool, int32_t, uint32_t, int64_t, float, double, std::string, Boxed>;

    template <std::integral I>
    static Value FromIntegral(I v) {
        if constexpr (std::is_signed_v<I> && sizeof(I) <= 4) {
            return static_cast<int32_t>(v);
        } else if constexpr (std::is_unsigned_v<I> && sizeof(I) < 4) {
            return static_cast<int32_t>(v);
        } else if constexpr (std::is_unsigned_v<I> && sizeof(I) == 4) {
            return static_cast<uint32_t>(v);
        } else {
            static_assert(std::is_signed_v<I>, "an unsigned 64-bit value has no argument kind; convert it");
            return static_cast<int64_t>(v);
        }
    }
    template <typename T>
    const T* Find() const {
        const auto* boxed = std::get_if<Boxed>(&value_);
        return boxed ? std::any_cast<T>(&boxed->value) : nullptr;
    }
    void WrongType(const char* wanted) const;

    Value value_;
};
