/*
 * Walks a borrowed list backwards; GetObject both returns an item and steps, so a plain loop needs
 * no Next.
 */
#include "framework/InvertedInterator.h"

void InvertedInterator::Init(const List* data) {
    _data = data;
    Reset();
}

void InvertedInterator::Reset() {
    _index = Available() ? Count() - 1 : 0;
}

bool InvertedInterator::Available() const {
    return _data && !_data->empty();
}

int InvertedInterator::Count() const {
    return _data ? static_cast<int>(_data->size()) : 0;
}

bool InvertedInterator::IsDone() const {
    return !Available() || _index < 0;
}

Arg InvertedInterator::GetObject() {
    if (!Available()) return Arg();
    // With three items the index runs 2, 1, 0, -1, and here -1 becomes 2 again.
    if (_index < 0 || _index >= Count()) _index = Count() - 1;
    return (*_data)[static_cast<size_t>(_index--)];
}
