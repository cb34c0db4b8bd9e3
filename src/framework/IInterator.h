#pragma once

#include <vector>

#include "framework/Arg.h"

// A cursor over a list that hands out its items one per call and wraps around at the end.
class IInterator {
public:
    using List = std::vector<Arg>;

    virtual ~IInterator() = default;
    // Takes the list (held by its owner, who keeps it alive and at least as long as the cursor).
    virtual void Init(const List* data) = 0;
    virtual bool IsDone() const = 0;
    virtual void Next() = 0;
    // A null value when there is no list or it is empty.
    virtual Arg GetObject() = 0;
    virtual void Reset() = 0;
    virtual int Index() const = 0;
    virtual int Count() const = 0;
    virtual bool Available() const = 0;
};
