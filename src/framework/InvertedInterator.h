/*
 * Declares a backward cursor over a list it does not own, whose index falls below zero once the
 * first item is handed out.
 */
#pragma once

#include "framework/IInterator.h"

// Back to front, then from the back again.
class InvertedInterator : public IInterator {
public:
    void Init(const List* data) override;
    bool IsDone() const override;
    // Skips an item without a bounds check; GetObject corrects the index.
    void Next() override { --_index; }
    Arg GetObject() override;
    void Reset() override;
    int Index() const override { return _index; }
    int Count() const override;
    bool Available() const override;

private:
    int _index = 0;
    const List* _data = nullptr;
};
