#include "net/ProtoWriter.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

bool IsDefault(const Message& message, const Reflection& reflection, const FieldDescriptor& field)
{
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection.GetInt32(message, &field) == field.default_value_int32();
    case FieldDescriptor::CPPTYPE_INT64: return reflection.GetInt64(message, &field) == field.default_value_int64();
    case FieldDescriptor::CPPTYPE_UINT32:
        return reflection.GetUInt32(message, &field) == field.default_value_uint32();
    case FieldDescriptor::CPPTYPE_UINT64:
        return reflection.GetUInt64(message, &field) == field.default_value_uint64();
    case FieldDescriptor::CPPTYPE_FLOAT: return reflection.GetFloat(message, &field) == field.default_value_float();
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return reflection.GetDouble(message, &field) == field.default_value_double();
    case FieldDescriptor::CPPTYPE_BOOL: return reflection.GetBool(message, &field) == field.default_value_bool();
    case FieldDescriptor::CPPTYPE_ENUM:
        return reflection.GetEnumValue(message, &field) == field.default_value_enum()->number();
    case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        return reflection.GetStringReference(message, &field, &scratch) == field.default_value_string();
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: return false;
    }
    return false;
}

}  // namespace

bool ProtoWriter::HasDefaultFields(const Message& message)
{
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

void ProtoWriter::StripDefaults(Message& message)
{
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

ProtoWriter::ProtoWriter(const Message& message) : source_(&message)
{
    // Most records have nothing to strip; only those are copied.
    if (HasDefaultFields(message)) {
        stripped_.reset(message.New());
        stripped_->CopyFrom(message);
        StripDefaults(*stripped_);
        source_ = stripped_.get();
    }
    size_ = source_->ByteSizeLong();
}

ProtoWriter::~ProtoWriter() = default;

void ProtoWriter::WriteTo(uint8_t* out) const
{
    // The sizes cached by ByteSizeLong above are still those of source_.
    source_->SerializeWithCachedSizesToArray(out);
}

std::vector<uint8_t> ProtoWriter::Encode(const Message& message)
{
    const ProtoWriter writer(message);
    std::vector<uint8_t> out(writer.size());
    writer.WriteTo(out.data());
    return out;
}
