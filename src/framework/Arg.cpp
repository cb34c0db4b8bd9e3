/*
 * Reads an Arg back as a typed value. Each getter looks for its own alternative in the variant;
 * GetLong and GetDouble also try narrower numbers that convert without loss. A mismatch goes to
 * WrongType, which logs the wanted and the held kind, and the getter returns a zero, false or
 * empty default, so callers carry on after a bad read.
 */
#include "framework/Arg.h"

#include "engine/Log.h"
#include "framework/StringFormat.h"

namespace {

const char* KindName(Arg::Kind kind) {
    switch (kind) {
        case Arg::Kind::Null:
            return "null";
        case Arg::Kind::Bool:
            return "bool";
        case Arg::Kind::Int:
            return "int";
        case Arg::Kind::UInt:
            return "uint";
        case Arg::Kind::Long:
            return "long";
        case Arg::Kind::Float:
            return "float";
        case Arg::Kind::Double:
            return "double";
        case Arg::Kind::String:
            return "string";
        case Arg::Kind::Object:
            return "object";
    }
    // Reached only by a value outside the enum, since the switch covers every kind.
    return "?";
}

}  // namespace

// The type is the one held inside the std::any: for a shared record that is the shared_ptr type,
// not the record's.
std::type_index Arg::objectType() const {
    const auto* boxed = std::get_if<Boxed>(&value_);
    return boxed ? std::type_index(boxed->value.type()) : std::type_index(typeid(void));
}

void Arg::WrongType(const char* wanted) const {
    std::string message = "Arg: read as ";
    message += wanted;
    message += " but holds ";
    message += KindName(kind());
    if (kind() == Kind::Object) {
        message += " of type ";
        message += objectType().name();
    }
    engine::Log::Error(message);
}

bool Arg::GetBool() const {
    if (const auto* v = std::get_if<bool>(&value_)) return *v;
    WrongType("bool");
    return false;
}

int32_t Arg::GetInt() const {
    if (const auto* v = std::get_if<int32_t>(&value_)) return *v;
    WrongType("int");
    return 0;
}

// No conversion from Int: Arg(5) is stored as an Int, so reading it here logs an error and gives
// 0.
uint32_t Arg::GetUInt() const {
    if (const auto* v = std::get_if<uint32_t>(&value_)) return *v;
    WrongType("uint");
    return 0;
}

int64_t Arg::GetLong() const {
    if (const auto* v = std::get_if<int64_t>(&value_)) return *v;
    // Both 32-bit kinds fit in 64 bits with their value kept: -5 stays -5 and 4000000000 stays
    // positive.
    if (const auto* v = std::get_if<int32_t>(&value_)) return *v;
    if (const auto* v = std::get_if<uint32_t>(&value_)) return *v;
    WrongType("long");
    return 0;
}

// Only a stored float is accepted; a double such as 0.5 counts as the wrong type.
float Arg::GetFloat() const {
    if (const auto* v = std::get_if<float>(&value_)) return *v;
    WrongType("float");
    return 0.0f;
}

double Arg::GetDouble() const {
    if (const auto* v = std::get_if<double>(&value_)) return *v;
    // Float and the 32-bit integers convert exactly. A Long is refused: a double can't hold every
    // 64-bit integer, for example 2^53 + 1.
    if (const auto* v = std::get_if<float>(&value_)) return *v;
    if (const auto* v = std::get_if<int32_t>(&value_)) return *v;
    if (const auto* v = std::get_if<uint32_t>(&value_)) return *v;
    WrongType("double");
    return 0.0;
}

std::string Arg::GetString() const {
    if (const auto* v = std::get_if<std::string>(&value_)) return *v;
    if (IsNull()) return {};
    WrongType("string");
    return {};
}

std::string Arg::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<V, Boxed>) {
                // A boxed object prints only its type's name, as the compiler spells it, not its
                // contents.
                return v.value.type().name();
            } else {
                return StringFormat::ToText(v);
            }
        },
        value_);
}

// The variant compares kinds before values, so an Int 1 and a Long 1 differ. Two nulls are equal,
// but an Arg holding an object is unequal even to itself.
bool Arg::operator==(const Arg& other) const {
    return value_ == other.value_;
}
