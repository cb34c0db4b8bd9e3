/*
 * Cycles through a list it does not own: with two elements GetObject returns items 0, 1, 0 and so
 * on, and a default Arg when the list is null or empty.
 */
#include "framework/PositiveInterator.h"

void PositiveInterator::Init(const List* data) {
    _data = data;
    _index = 0;
}

bool PositiveInterator::Available() const {
    return _data && !_data->empty();
}

int PositiveInterator::Count() const {
    return _data ? static_cast<int>(_data->size()) : 0;
}

bool PositiveInterator::IsDone() const {
    return !Available() || _index >= Count();
}

Arg PositiveInterator::GetObject() {
    if (!Available()) return Arg();
    if (IsDone() || _index < 0) _index = 0;
    return (*_data)[static_cast<size_t>(_index++)];
}
