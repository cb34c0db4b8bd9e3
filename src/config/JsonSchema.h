/*
 * Turns the member pointers of a record type into a table of plain functions taking `void*`, so
 * that a reader without templates can fill the record. JsonSchemaBuilder::Key picks the functions
 * at compile time: Assign for scalars, VectorOps for lists. A reader looks a key up with Find,
 * then calls `set` for a scalar, or `openList` followed by the `list` functions for the elements.
 * The `void*` must point to the very type the schema was built for, as the casts check nothing.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// How a table record is filled from JSON by member name. Each record type describes its keys once
// (a static `Schema()`), and JsonRecordReader fills records straight from the parser's events, so
// reading a table costs little more than scanning its text.

// One scalar as the parser hands it over.
struct JsonValue {
    // Names the one field below that holds the value; the others keep their defaults.
    enum class Kind { Bool, Int, UInt, Float, String };
    Kind kind = Kind::Int;
    bool b = false;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
    std::string_view s;  // valid during the call it is handed to
};

// Assign leaves the field as it was unless it returns Ok.
enum class JsonSet { Ok, WrongType, OutOfRange };

struct JsonSchema;

// A list member: how to append elements to it.
struct JsonListOps {
    // Kept as a function, so that making this table does not build the schema of the element type.
    const JsonSchema& (*elementSchema)() = nullptr;  // lists of records; null for lists of scalars
    // Returns the new element. In a vector of plain records the next append may move it, so the
    // pointer must not be used after that.
    void* (*appendRecord)(void* list) = nullptr;
    // Takes back the last element; the list must not be empty.
    void (*dropLast)(void* list) = nullptr;
    JsonSet (*appendScalar)(void* list, const JsonValue& value) = nullptr;
    const char* expected = "";
};

struct JsonMember {
    // Not owned: the characters must outlive the schema, as those of a string literal do.
    std::string_view key;
    bool required = false;
    const char* expected = "";
    // Key fills either `set`, or `openList` together with `list`; what does not apply stays null.
    JsonSet (*set)(void* record, const JsonValue& value) = nullptr;  // scalar members
    void* (*openList)(void* record) = nullptr;                       // list members
    const JsonListOps* list = nullptr;
};

struct JsonSchema {
    std::vector<JsonMember> members;
    // Bit n stands for `members[n]`: required keys in first and third place give 1 + 4 = 5.
    uint64_t requiredMask = 0;

    // Index of the member named `key`, or -1. Keys mostly come in declaration order, so the search
    // starts right after the previous match.
    int Find(std::string_view key, int previous) const {
        const int count = static_cast<int>(members.size());
        for (int i = previous + 1; i < count; ++i) {
            if (SameKey(members[i].key, key)) return i;
        }
        // Wraps round up to and including the previous match, so a key repeated in the text is
        // found again. With `previous` at -1 the first loop has covered everything and this one
        // does not run.
        for (int i = 0; i <= previous && i < count; ++i) {
            if (SameKey(members[i].key, key)) return i;
        }
        return -1;
    }

private:
    // Keys are a few letters long: compared in line, not through a library call.
    static bool SameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
};

namespace json_schema_detail {

// The return type must match exactly: a Schema() that returns by value does not make a record.
template <class T>
concept Record = requires {
    { T::Schema() } -> std::same_as<const JsonSchema&>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using type = T;
};

template <class F>
constexpr const char* Expected() {
    if constexpr (std::is_same_v<F, bool>)
        return "true or false";
    else if constexpr (std::is_integral_v<F>)
        return "an integer";
    else if constexpr (std::is_floating_point_v<F>)
        return "a number";
    else
        return "a string";
}

template <class F>
JsonSet Assign(F& field, const JsonValue& v) {
    using Kind = JsonValue::Kind;
    // Must come before the integral case, since bool is an integral type as well.
    if constexpr (std::is_same_v<F, bool>) {
        if (v.kind != Kind::Bool) return JsonSet::WrongType;
        field = v.b;
    } else if constexpr (std::is_integral_v<F>) {
        if (v.kind == Kind::Int) {
            // in_range compares by value whatever the signs: 200 is out of range for int8_t, and
            // -1 for uint32_t.
            if (!std::in_range<F>(v.i)) return JsonSet::OutOfRange;
            field = static_cast<F>(v.i);
        } else if (v.kind == Kind::UInt) {
            if (!std::in_range<F>(v.u)) return JsonSet::OutOfRange;
            field = static_cast<F>(v.u);
        } else {
            return JsonSet::WrongType;
        }
    } else if constexpr (std::is_floating_point_v<F>) {
        double d = 0;
        if (v.kind == Kind::Int)
            d = static_cast<double>(v.i);
        else if (v.kind == Kind::UInt)
            d = static_cast<double>(v.u);
        else if (v.kind == Kind::Float)
            d = v.f;
        else
            return JsonSet::WrongType;
        // Tested before the cast, whose result is undefined for a value outside the range: 1e39
        // does not fit a float.
        if (d > std::numeric_limits<F>::max() || d < std::numeric_limits<F>::lowest())
            return JsonSet::OutOfRange;
        field = static_cast<F>(d);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (v.kind != Kind::String) return JsonSet::WrongType;
        field = v.s;
    } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
        if (v.kind != Kind::String) return JsonSet::WrongType;
        field = std::string(v.s);
    } else {
        // The condition depends on F, so it fires only for a type that reaches this branch.
        static_assert(sizeof(F) == 0, "no JSON reading for this member type");
    }
    return JsonSet::Ok;
}

template <class F>
constexpr bool IsScalar = std::is_arithmetic_v<F> || std::is_same_v<F, std::string> ||
                          std::is_same_v<F, std::optional<std::string>>;

// A vector<E> of records, shared records or scalars.
template <class V>
struct VectorOps {
    using E = typename V::value_type;
    static constexpr bool shared = IsShared<E>::value;

    static const JsonListOps* Get() {
        // One table per vector type that lives as long as the program, so JsonMember can hold a
        // bare pointer to it.
        static constexpr JsonListOps ops = Make();
        return &ops;
    }

    static constexpr JsonListOps Make() {
        JsonListOps ops;
        ops.dropLast = [](void* list) { static_cast<V*>(list)->pop_back(); };
        if constexpr (shared) {
            using R = typename IsShared<E>::type;
            static_assert(Record<R>, "a list of shared records needs a record type");
            ops.elementSchema = &R::Schema;
            ops.appendRecord = [](void* list) -> void* {
                auto& v = *static_cast<V*>(list);
                return v.emplace_back(std::make_shared<R>()).get();
            };
            ops.expected = "a list of objects";
        } else if constexpr (Record<E>) {
            ops.elementSchema = &E::Schema;
            ops.appendRecord = [](void* list) -> void* { return &static_cast<V*>(list)->emplace_back(); };
            ops.expected = "a list of objects";
        } else {
            static_assert(IsScalar<E>, "no JSON reading for this list element type");
            ops.appendScalar = [](void* list, const JsonValue& value) {
                // Read into a local first, so that a refused value adds no element.
                E element{};
                JsonSet result = Assign(element, value);
                if (result == JsonSet::Ok) static_cast<V*>(list)->push_back(std::move(element));
                return result;
            };
            ops.expected = "a list of values";
        }
        return ops;
    }
};

}  // namespace json_schema_detail

// Builds the schema of record type R: JsonSchemaBuilder<PropDD>().Key<&PropDD::id>("id", true)...Build().
template <class R>
class JsonSchemaBuilder {
public:
    // Adds the next member. The order of the calls sets the indexes that Find returns and the bits
    // of `requiredMask`.
    template <auto Member>
    JsonSchemaBuilder& Key(std::string_view key, bool required = false) {
        using namespace json_schema_detail;
        using F = std::remove_cvref_t<decltype(std::declval<R&>().*Member)>;
        JsonMember m;
        m.key = key;
        m.required = required;
        if constexpr (IsScalar<F>) {
            m.expected = Expected<F>();
            m.set = [](void* record, const JsonValue& value) {
                return Assign(static_cast<R*>(record)->*Member, value);
            };
        } else if constexpr (IsVector<F>::value) {
            m.list = VectorOps<F>::Get();
            m.expected = m.list->expected;
            m.openList = [](void* record) -> void* {
                auto& list = static_cast<R*>(record)->*Member;
                // Starts from empty, so opening the list again replaces the earlier elements
                // instead of adding to them.
                list.clear();
                return &list;
            };
        } else if constexpr (IsOptional<F>::value && IsVector<typename IsOptional<F>::type>::value) {
            m.list = VectorOps<typename IsOptional<F>::type>::Get();
            m.expected = m.list->expected;
            // emplace leaves the optional holding an empty list, so an empty JSON list stays
            // distinct from an absent key.
            m.openList = [](void* record) -> void* { return &(static_cast<R*>(record)->*Member).emplace(); };
        } else {
            static_assert(sizeof(F) == 0, "no JSON reading for this member type");
        }
        if (required) {
            // Required keys are tracked in one 64-bit mask per record.
            if (schema_.members.size() >= 64)
                throw std::logic_error("a required JSON key must be among the first 64");
            // The size is read before push_back, so it is the index this member is about to get.
            schema_.requiredMask |= uint64_t{1} << schema_.members.size();
        }
        schema_.members.push_back(m);
        return *this;
    }

    // Moves the schema out, so the builder is spent after this call.
    JsonSchema Build() { return std::move(schema_); }

private:
    JsonSchema schema_;
};
