#include "net/ProtoWriter.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "net/proto/Message.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// ---- Reflection form ------------------------------------------------------------------------------------

bool IsDefault(const Message& message, const Reflection& reflection, const FieldDescriptor& field) {
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return reflection.GetInt32(message, &field) == field.default_value_int32();
        case FieldDescriptor::CPPTYPE_INT64:
            return reflection.GetInt64(message, &field) == field.default_value_int64();
        case FieldDescriptor::CPPTYPE_UINT32:
            return reflection.GetUInt32(message, &field) == field.default_value_uint32();
        case FieldDescriptor::CPPTYPE_UINT64:
            return reflection.GetUInt64(message, &field) == field.default_value_uint64();
        case FieldDescriptor::CPPTYPE_FLOAT:
            return reflection.GetFloat(message, &field) == field.default_value_float();
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return reflection.GetDouble(message, &field) == field.default_value_double();
        case FieldDescriptor::CPPTYPE_BOOL:
            return reflection.GetBool(message, &field) == field.default_value_bool();
        case FieldDescriptor::CPPTYPE_ENUM:
            return reflection.GetEnumValue(message, &field) == field.default_value_enum()->number();
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            return reflection.GetStringReference(message, &field, &scratch) == field.default_value_string();
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return false;
    }
    return false;
}

// ---- Wire form ------------------------------------------------------------------------------------------

// What the pass needs to know of one field number of a record.
struct FieldPlan {
    enum class Kind : uint8_t { Unknown, Keep, Varint, Fixed32, Float, Fixed64, Double, Bytes, Record };
    Kind kind = Kind::Unknown;
    uint64_t defaultBits = 0;                   // the default's varint, or the bits of its fixed-width value
    const std::string* defaultBytes = nullptr;  // owned by the descriptor
    const ProtoWriter::Plan* record = nullptr;
};

}  // namespace

// What the pass does with a field whose tag is one byte (numbers 1 to 15), told by that byte alone: the
// fields of nearly every record.
enum class Quick : uint8_t {
    Slow,         // the general path
    KeepVarint,   // a varint kept whatever its value
    KeepBytes,    // a length-delimited value kept whatever it holds
    ZeroVarint,   // dropped when its value is 0
    ZeroFixed32,  // dropped when its four bytes are 0
    ZeroFloat,    // dropped when it reads as 0.0 (so -0.0 too)
    ZeroFixed64,
    ZeroDouble,
    EmptyBytes,  // dropped when empty
    Record,      // a record with a one-byte length: its own fields get the pass
};

struct ProtoWriter::Plan {
    std::vector<FieldPlan> byNumber;  // index = field number
    std::array<Quick, 128> quick{};   // index = the one-byte tag
    bool usable = true;
    // Every default at every depth is 0, false, "" or none: the bytes of a default value then always hold a
    // zero byte (a minimal varint 0, zero bits, a zero length), so bytes without one have nothing to drop.
    bool zeroDefaults = true;
    const FieldPlan* Find(uint64_t number) const {
        return number < byNumber.size() ? &byNumber[static_cast<size_t>(number)] : nullptr;
    }
};

namespace {

using Plan = ProtoWriter::Plan;

uint64_t ZigZag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

FieldPlan PlanField(const FieldDescriptor& field) {
    using K = FieldPlan::Kind;
    FieldPlan f;
    if (field.is_repeated()) {
        // Every entry is written; only the records inside get the pass.
        f.kind =
            field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field.is_map() ? K::Record : K::Keep;
        return f;
    }
    switch (field.type()) {
        case FieldDescriptor::TYPE_INT32:
            f.kind = K::Varint;
            f.defaultBits = static_cast<uint64_t>(int64_t{field.default_value_int32()});
            break;
        case FieldDescriptor::TYPE_INT64:
            f.kind = K::Varint;
            f.defaultBits = static_cast<uint64_t>(field.default_value_int64());
            break;
        case FieldDescriptor::TYPE_UINT32:
            f.kind = K::Varint;
            f.defaultBits = field.default_value_uint32();
            break;
        case FieldDescriptor::TYPE_UINT64:
            f.kind = K::Varint;
            f.defaultBits = field.default_value_uint64();
            break;
        case FieldDescriptor::TYPE_SINT32:
            f.kind = K::Varint;
            f.defaultBits = ZigZag(field.default_value_int32()) & 0xFFFFFFFFu;
            break;
        case FieldDescriptor::TYPE_SINT64:
            f.kind = K::Varint;
            f.defaultBits = ZigZag(field.default_value_int64());
            break;
        case FieldDescriptor::TYPE_BOOL:
            f.kind = K::Varint;
            f.defaultBits = field.default_value_bool() ? 1 : 0;
            break;
        case FieldDescriptor::TYPE_ENUM:
            f.kind = K::Varint;
            f.defaultBits = static_cast<uint64_t>(int64_t{field.default_value_enum()->number()});
            break;
        case FieldDescriptor::TYPE_FIXED32:
            f.kind = K::Fixed32;
            f.defaultBits = field.default_value_uint32();
            break;
        case FieldDescriptor::TYPE_SFIXED32:
            f.kind = K::Fixed32;
            f.defaultBits = static_cast<uint32_t>(field.default_value_int32());
            break;
        case FieldDescriptor::TYPE_FLOAT: {
            f.kind = K::Float;
            const float value = field.default_value_float();
            uint32_t bits = 0;
            std::memcpy(&bits, &value, 4);
            f.defaultBits = bits;
            break;
        }
        case FieldDescriptor::TYPE_FIXED64:
            f.kind = K::Fixed64;
            f.defaultBits = field.default_value_uint64();
            break;
        case FieldDescriptor::TYPE_SFIXED64:
            f.kind = K::Fixed64;
            f.defaultBits = static_cast<uint64_t>(field.default_value_int64());
            break;
        case FieldDescriptor::TYPE_DOUBLE: {
            f.kind = K::Double;
            const double value = field.default_value_double();
            std::memcpy(&f.defaultBits, &value, 8);
            break;
        }
        case FieldDescriptor::TYPE_STRING:
        case FieldDescriptor::TYPE_BYTES:
            f.kind = K::Bytes;
            f.defaultBytes = &field.default_value_string();
            break;
        case FieldDescriptor::TYPE_MESSAGE:
            f.kind = K::Record;
            break;
        case FieldDescriptor::TYPE_GROUP:
            f.kind = K::Unknown;
            break;
    }
    return f;
}

Quick QuickFor(const FieldPlan& f, uint32_t wire) {
    using K = FieldPlan::Kind;
    const bool zero = f.defaultBits == 0;
    switch (f.kind) {
        case K::Keep:
            return wire == 0 ? Quick::KeepVarint : wire == 2 ? Quick::KeepBytes : Quick::Slow;
        case K::Varint:
            return wire == 0 && zero ? Quick::ZeroVarint : Quick::Slow;
        case K::Fixed32:
            return wire == 5 && zero ? Quick::ZeroFixed32 : Quick::Slow;
        case K::Float:
            return wire == 5 && zero ? Quick::ZeroFloat : Quick::Slow;
        case K::Fixed64:
            return wire == 1 && zero ? Quick::ZeroFixed64 : Quick::Slow;
        case K::Double:
            return wire == 1 && zero ? Quick::ZeroDouble : Quick::Slow;
        case K::Bytes:
            return wire == 2 && f.defaultBytes->empty() ? Quick::EmptyBytes : Quick::Slow;
        case K::Record:
            return wire == 2 ? Quick::Record : Quick::Slow;
        case K::Unknown:
            break;
    }
    return Quick::Slow;
}

// Plans for every record of the wire schema, built once. A record with groups, or holding such a record,
// has no usable plan and takes the reflection form.
class Plans {
public:
    Plans() {
        Collect(proto::Message::descriptor()->file());
        for (auto& [type, plan] : plans_) {
            for (int i = 0; i < type->field_count(); ++i) {
                const FieldDescriptor& field = *type->field(i);
                FieldPlan f = PlanField(field);
                if (f.kind == FieldPlan::Kind::Unknown) {
                    plan->usable = false;
                }
                if (f.kind == FieldPlan::Kind::Record) {
                    const auto sub = plans_.find(field.message_type());
                    if (sub == plans_.end()) {
                        plan->usable = false;
                        continue;
                    }
                    f.record = sub->second.get();
                }
                const auto number = static_cast<size_t>(field.number());
                if (number >= plan->byNumber.size()) {
                    plan->byNumber.resize(number + 1);
                }
                plan->byNumber[number] = std::move(f);
            }
        }
        for (auto& [type, plan] : plans_) {
            for (const FieldPlan& f : plan->byNumber) {
                const bool zero =
                    f.kind == FieldPlan::Kind::Bytes ? f.defaultBytes->empty() : f.defaultBits == 0;
                plan->zeroDefaults = plan->zeroDefaults && zero;
            }
        }
        for (auto& [type, plan] : plans_) {
            for (size_t t = 0; t < plan->quick.size(); ++t) {
                const size_t number = t >> 3;
                plan->quick[t] = number > 0 && number < plan->byNumber.size()
                                     ? QuickFor(plan->byNumber[number], static_cast<uint32_t>(t & 7))
                                     : Quick::Slow;
            }
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (auto& [type, plan] : plans_) {
                for (const FieldPlan& f : plan->byNumber) {
                    if (plan->usable && f.record != nullptr && !f.record->usable) {
                        plan->usable = false;
                        changed = true;
                    }
                    if (plan->zeroDefaults && f.record != nullptr && !f.record->zeroDefaults) {
                        plan->zeroDefaults = false;
                        changed = true;
                    }
                }
            }
        }
    }

    const Plan* Find(const Descriptor* type) const {
        const auto found = plans_.find(type);
        return found == plans_.end() || !found->second->usable ? nullptr : found->second.get();
    }

private:
    void Collect(const FileDescriptor* file) {
        for (int i = 0; i < file->dependency_count(); ++i) {
            Collect(file->dependency(i));
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectType(file->message_type(i));
        }
    }
    void CollectType(const Descriptor* type) {
        plans_.emplace(type, std::make_unique<Plan>());
        for (int i = 0; i < type->nested_type_count(); ++i) {
            CollectType(type->nested_type(i));
        }
    }

    std::unordered_map<const Descriptor*, std::unique_ptr<Plan>> plans_;
};

const Plans& AllPlans() {
    static const Plans plans;
    return plans;
}

// Reads a varint at p (not past end); false when it is cut short or too long.
bool ReadVarint(const uint8_t*& p, const uint8_t* end, uint64_t& value) {
    if (p < end && *p < 0x80) {
        value = *p++;
        return true;
    }
    value = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const uint8_t byte = *p++;
        value |= uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80u) == 0) {
            return true;
        }
    }
    return false;
}

// Moves p past one varint; false when it is cut short or longer than ten bytes.
bool SkipVarint(const uint8_t*& p, const uint8_t* end) {
    // Eight bytes at a time where they can be read: the first byte without its top bit ends the varint,
    // found without a branch per byte (little-endian hosts, as below).
    if (end - p >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if (const uint64_t stops = ~word & 0x8080808080808080ull) {
            p += (std::countr_zero(stops) >> 3) + 1;
            return true;
        }
    }
    const uint8_t* limit = end - p > 10 ? p + 10 : end;
    while (p < limit) {
        if ((*p++ & 0x80u) == 0) {
            return true;
        }
    }
    return false;
}

// Reads one fixed-width value and tells whether it differs from the field's default: bit for bit for the
// integer kinds, as a number for the floating ones (so -0.0 equals a 0.0 default). A value cut short ends the
// input.
template <class Bits, class Real>
bool KeepFixed(const uint8_t*& in, const uint8_t* end, const FieldPlan* f, bool integer, bool real) {
    if (end - in < static_cast<std::ptrdiff_t>(sizeof(Bits))) {
        in = end;
        return true;
    }
    Bits bits = 0;
    std::memcpy(&bits, in, sizeof(Bits));  // little-endian hosts only, as protobuf itself
    in += sizeof(Bits);
    if (integer) {
        return bits != static_cast<Bits>(f->defaultBits);
    }
    if (!real) {
        return true;
    }
    const auto defaultBits = static_cast<Bits>(f->defaultBits);
    Real value = 0;
    Real fallback = 0;
    std::memcpy(&value, &bits, sizeof(Bits));
    std::memcpy(&fallback, &defaultBits, sizeof(Bits));
    return value != fallback;
}

// KeepFixed for a default of 0: reads the value after its tag and tells whether it is kept.
bool KeepFixedZero(const uint8_t*& in, const uint8_t* end, bool wide, bool real) {
    FieldPlan zero;
    if (wide) {
        return KeepFixed<uint64_t, double>(in, end, &zero, !real, real);
    }
    return KeepFixed<uint32_t, float>(in, end, &zero, !real, real);
}

size_t VarintSize(uint64_t value) {
    size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

uint8_t* WriteVarint(uint8_t* out, uint64_t value) {
    while (value >= 0x80) {
        *out++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<uint8_t>(value);
    return out;
}

// Moves n bytes down to `to` (never above `from`): short runs, the common case, without a library call.
void MoveDown(uint8_t* to, const uint8_t* from, size_t n) {
    if (to == from) {
        return;
    }
    if (n > 16) {
        std::memmove(to, from, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        to[i] = from[i];
    }
}

// Whether a written record holds a zero byte, eight bytes at a time; records are short, so this beats a
// library call.
bool HasZeroByte(const uint8_t* bytes, size_t size) {
    constexpr uint64_t kLow = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        if ((word - kLow) & ~word & kHigh) return true;
    }
    for (; i < size; ++i)
        if (bytes[i] == 0) return true;
    return false;
}

// Copies the fields of [in, end) to out, dropping singular fields at their default and recursing into
// records. `out` never runs ahead of `in`, so the pass may run in place. Kept fields are moved in runs, once
// a field before them was dropped. Returns the end of the output.
uint8_t* StripWire(const Plan& plan, const uint8_t* in, const uint8_t* end, uint8_t* out) {
    using K = FieldPlan::Kind;
    const uint8_t* run = in;  // kept bytes not yet moved to out
    auto flush = [&](const uint8_t* upto) {
        const auto n = static_cast<size_t>(upto - run);
        MoveDown(out, run, n);
        out += n;
    };
    while (in < end) {
        const uint8_t* start = in;
        // The common fields first: a one-byte tag whose value needs no look-up beyond it, the likeliest kinds
        // tested first.
        if (const uint8_t t = *in; t < 0x80 && end - in >= 2) {
            const Quick quick = plan.quick[t];
            if (quick == Quick::Record && in[1] < 0x80 && in[1] <= end - in - 2) {
                // Tag and length stay one byte each: the stripped body is no longer than the original. The
                // length is read first, since writing in place may overwrite it.
                const size_t length = in[1];
                const uint8_t* payload = in + 2;
                flush(start);
                out[0] = t;
                uint8_t* body = out + 2;
                uint8_t* bodyEnd = StripWire(*plan.byNumber[t >> 3].record, payload, payload + length, body);
                out[1] = static_cast<uint8_t>(bodyEnd - body);
                out = bodyEnd;
                in = payload + length;
                run = in;
                continue;
            }
            if (quick != Quick::Slow && quick != Quick::Record) {
                const uint8_t* value = in + 1;
                bool drop = false;
                if (quick == Quick::ZeroVarint || quick == Quick::KeepVarint) {
                    drop = *value == 0 && quick == Quick::ZeroVarint;
                    in = *value < 0x80 ? value + 1 : value;
                    if (in == value && !SkipVarint(in, end)) {
                        in = end;
                    }
                } else if (quick == Quick::EmptyBytes || quick == Quick::KeepBytes) {
                    uint64_t length = 0;
                    in = value;
                    if (!ReadVarint(in, end, length) || length > static_cast<uint64_t>(end - in)) {
                        in = end;
                    } else {
                        drop = length == 0 && quick == Quick::EmptyBytes;
                        in += length;
                    }
                } else {
                    const bool wide = quick == Quick::ZeroFixed64 || quick == Quick::ZeroDouble;
                    in = value;
                    drop = !KeepFixedZero(in, end, wide,
                                          quick == Quick::ZeroFloat || quick == Quick::ZeroDouble);
                }
                if (drop) {
                    flush(start);
                    run = in;
                }
                continue;
            }
        }
        uint64_t tag = 0;
        if (!ReadVarint(in, end, tag)) {
            // A tag cut short ends the record here.
            flush(start);
            return out;
        }
        const uint8_t* tagEnd = in;
        const FieldPlan* f = plan.Find(tag >> 3);
        const K kind = f != nullptr ? f->kind : K::Unknown;
        bool keep = true;
        switch (tag & 7) {
            case 0: {
                const uint8_t* value = in;
                if (!SkipVarint(in, end)) {
                    in = end;
                    break;
                }
                if (kind != K::Varint) {
                    break;
                }
                // Minimal encoding: a zero default is exactly the one byte 0.
                if (f->defaultBits == 0) {
                    keep = !(in - value == 1 && *value == 0);
                    break;
                }
                uint64_t decoded = 0;
                ReadVarint(value, in, decoded);
                keep = decoded != f->defaultBits;
                break;
            }
            case 1:
                keep = KeepFixed<uint64_t, double>(in, end, f, kind == K::Fixed64, kind == K::Double);
                break;
            case 5:
                keep = KeepFixed<uint32_t, float>(in, end, f, kind == K::Fixed32, kind == K::Float);
                break;
            case 2: {
                uint64_t length = 0;
                if (!ReadVarint(in, end, length) || length > static_cast<uint64_t>(end - in)) {
                    in = end;
                    break;
                }
                const uint8_t* payload = in;
                in += length;
                if (kind == K::Bytes) {
                    keep = !(length == f->defaultBytes->size() &&
                             (length == 0 || std::memcmp(payload, f->defaultBytes->data(),
                                                         static_cast<size_t>(length)) == 0));
                    break;
                }
                if (kind != K::Record) {
                    break;
                }
                // Tag, then the record's own fields where they end up, then its (possibly shorter) length.
                flush(start);
                const auto tagSize = static_cast<size_t>(tagEnd - start);
                const auto lengthSizeIn = static_cast<size_t>(payload - tagEnd);
                MoveDown(out, start, tagSize);
                uint8_t* body = out + tagSize + lengthSizeIn;
                uint8_t* bodyEnd = StripWire(*f->record, payload, payload + length, body);
                const auto stripped = static_cast<uint64_t>(bodyEnd - body);
                uint8_t* lengthAt = out + tagSize;
                const size_t lengthSize = VarintSize(stripped);
                if (lengthSize < lengthSizeIn) {
                    std::memmove(lengthAt + lengthSize, body, static_cast<size_t>(stripped));
                }
                out = WriteVarint(lengthAt, stripped) + stripped;
                run = in;
                continue;
            }
            default:
                // Groups and invalid wire types: the rest goes through as it is.
                in = end;
                break;
        }
        if (!keep) {
            flush(start);
            run = in;
        }
    }
    flush(in);
    return out;
}

}  // namespace

const ProtoWriter::Plan* ProtoWriter::PlanOf(const Descriptor* type) {
    return AllPlans().Find(type);
}

std::vector<uint8_t> ProtoWriter::EncodeAfter(size_t room, const Message& message) {
    return EncodeAfter(room, message, PlanOf(message.GetDescriptor()));
}

std::vector<uint8_t> ProtoWriter::EncodeAfter(size_t room, const Message& message, const Plan* plan) {
    if (plan == nullptr) {
        std::unique_ptr<Message> stripped;
        const Message* source = &message;
        if (HasDefaultFields(message)) {
            stripped.reset(message.New());
            stripped->CopyFrom(message);
            StripDefaults(*stripped);
            source = stripped.get();
        }
        std::vector<uint8_t> out(room + source->ByteSizeLong());
        source->SerializeWithCachedSizesToArray(out.data() + room);
        return out;
    }

    const size_t size = message.ByteSizeLong();
    // Small records (nearly every request) are written and stripped on the stack after the room, so the
    // result is allocated once at its final size and filled with one copy.
    constexpr size_t kScratch = 1024;
    constexpr size_t kRoom = 16;
    if (size <= kScratch && room <= kRoom) {
        uint8_t scratch[kRoom + kScratch];
        uint8_t* body = scratch + kRoom;
        message.SerializeWithCachedSizesToArray(body);
        const bool clean = plan->zeroDefaults && !HasZeroByte(body, size);
        const auto kept =
            clean ? size : static_cast<size_t>(StripWire(*plan, body, body + size, body) - body);
        uint8_t* start = body - room;
        std::fill(start, body, uint8_t{0});
        return std::vector<uint8_t>(start, body + kept);
    }
    std::vector<uint8_t> out(room + size);
    uint8_t* body = out.data() + room;
    message.SerializeWithCachedSizesToArray(body);
    const bool clean = plan->zeroDefaults && !HasZeroByte(body, size);
    const uint8_t* end = clean ? body + size : StripWire(*plan, body, body + size, body);
    const auto kept = static_cast<size_t>(end - out.data());
    if (kept < out.size()) {
        // A large record with a default set explicitly: give the buffer its exact size.
        out.resize(kept);
        out.shrink_to_fit();
    }
    return out;
}

std::vector<uint8_t> ProtoWriter::Encode(const Message& message) {
    return EncodeAfter(0, message);
}

bool ProtoWriter::HasDefaultFields(const Message& message) {
    const Reflection* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            if (!field->is_repeated() && IsDefault(message, *reflection, *field)) {
                return true;
            }
            continue;
        }
        if (!field->is_repeated()) {
            if (HasDefaultFields(reflection->GetMessage(message, field))) {
                return true;
            }
            continue;
        }
        const int count = reflection->FieldSize(message, field);
        for (int i = 0; i < count; ++i) {
            if (HasDefaultFields(reflection->GetRepeatedMessage(message, field, i))) {
                return true;
            }
        }
    }
    return false;
}

void ProtoWriter::StripDefaults(Message& message) {
    const Reflection* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            if (!field->is_repeated() && IsDefault(message, *reflection, *field)) {
                reflection->ClearField(&message, field);
            }
            continue;
        }
        if (!field->is_repeated()) {
            StripDefaults(*reflection->MutableMessage(&message, field));
            continue;
        }
        const int count = reflection->FieldSize(message, field);
        for (int i = 0; i < count; ++i) {
            StripDefaults(*reflection->MutableRepeatedMessage(&message, field, i));
        }
    }
}
