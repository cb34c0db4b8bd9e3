/*
 * Gives a grid cell indexed access, a text form and conversion to and from its protobuf record.
 */
#include "framework/Int2.h"

#include <stdexcept>

#include "framework/StringFormat.h"
#include "net/proto/Data.pb.h"

int Int2::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid Int2 index!");
}

int& Int2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid Int2 index!");
}

std::string Int2::ToString() const {
    return StringFormat::Format("[{0}, {1}]", x, y);
}

proto::Int2Proto Int2::ToProto() const {
    proto::Int2Proto record;
    record.set_x(x);
    record.set_y(y);
    return record;
}

Int2 Int2::ConvertProto(const proto::Int2Proto* record) {
    // An absent record gives the same cell as one holding zeros, so the caller cannot tell them
    // apart.
    if (!record) return zero();
    return {record->x(), record->y()};
}
